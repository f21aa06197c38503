// The level frame: the hero switch, the teleport, the guided walk along
// guide tiles, the guided tour camera, which objects run and are drawn far
// from the camera, and the heroes' draw order when objects leave the level.
#include <gtest/gtest.h>

#include <cmath>

#include "Core/Environment.h"
#include "GUI/Hud.h"
#include "support/LevelFixture.h"
#include "support/ProbeObject.h"

namespace {

class LevelFrameGl : public LevelFixture {
 protected:
  LevelManager* level = nullptr;
  Player* fighter() const { return level->players[0]; }
  Player* magician() const { return level->players[1]; }
  Vector2D camera() const { return level->getEnvironment()->getPosition(); }
  ProbeObject* addProbe(int kind, const Vector2D& at) {
    ProbeObject* probe = new ProbeObject(kind, at);
    level->getRepository()->addObject(probe);
    level->getRepository()->commit();
    return probe;
  }
};

const float STEP = 1.0f / 60.0f;

}  // namespace

TEST_F(LevelFrameGl, HeroSwitchDarkensAndJumpsTheCameraAtItsMiddle) {
  LevelSpec spec;
  spec.heroes = {{"fighter", true, 2, 10}, {"magician", false, 12, 10}};
  level = start(spec);
  float from = fighter()->getPosition().x;
  float to = magician()->getPosition().x;

  press(BUTTON_Y, true);
  level->update(STEP);
  press(BUTTON_Y, false);
  EXPECT_EQ(level->controlledHero(), nullptr);  // nobody is controllable during the switch
  EXPECT_TRUE(fighter()->isSwitchedOut());

  float darkest = 1.0f;
  float before = -1.0f;  // the camera's share of the way at the last frame before 0.35 s
  float after = -1.0f;   // and at the first frame after
  int frames = 1;
  while (level->switchTimer >= 0.0f && frames < 100) {
    float t = level->switchTimer;
    level->update(STEP);
    ++frames;
    if (level->switchTimer < 0.0f) break;
    darkest = std::min(darkest, level->brightness);
    float share = (camera().x - from) / (to - from);
    if (t < 0.35f) before = share;
    if (t >= 0.35f && after < 0.0f) after = share;
  }
  EXPECT_LT(darkest, 0.01f);
  // Up to 15 % of the way before the dark middle, from 85 % after it.
  EXPECT_GT(before, 0.12f);
  EXPECT_LE(before, 0.15f);
  EXPECT_GE(after, 0.85f);
  EXPECT_LT(after, 0.87f);
  // 0.7 seconds: the first 42 frames of 1/60 s, then the frame that ends it.
  EXPECT_EQ(frames, 43);
  EXPECT_EQ(level->brightness, 1.0f);
  EXPECT_EQ(level->controlledHero(), magician());
  EXPECT_TRUE(fighter()->isSwitchedOut());
  // The arriving hero is followed at once.
  EXPECT_EQ(camera(), magician()->getPosition());
}

TEST_F(LevelFrameGl, HeroSwitchStartsOnlyFromPlainGroundWithNoOtherEffect) {
  struct Case {
    const char* what;
    std::function<void(LevelManager*)> setUp;
    bool frameBefore;  // the hero moves once before Y is pressed
    bool starts;
  };
  std::vector<Case> cases = {
      {"standing", [](LevelManager*) {}, true, true},
      {"in the air", [](LevelManager* l) { l->players[0]->setPosition(Vector2D(2.5f, 3.5f)); }, true,
       false},
      {"during a teleport", [](LevelManager* l) { l->teleportTimer = 0.0f; }, false, false},
      {"during a guided walk", [](LevelManager* l) { l->autoWalkIndex = 1; }, false, false},
      {"during a tour",
       [](LevelManager* l) {
         l->tourStops.push_back(new TourStep{0, Vector2D(20.0f, 5.0f), 1.0f});
         l->resetTourTimer();
       },
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    level = start();
    c.setUp(level);
    if (c.frameBefore) level->update(STEP);
    press(BUTTON_Y, true);
    level->update(STEP);
    press(BUTTON_Y, false);
    EXPECT_EQ(level->switchTimer >= 0.0f, c.starts);
  }
}

TEST_F(LevelFrameGl, WithOneHeroTheSwitchEndsOnTheSameHero) {
  LevelSpec spec;
  spec.heroes = {{"fighter", true, 2, 10}};
  level = start(spec);
  press(BUTTON_Y, true);
  level->update(STEP);
  press(BUTTON_Y, false);
  EXPECT_EQ(level->controlledHero(), nullptr);
  run(level, 43);
  EXPECT_EQ(level->switchTimer, -1.0f);
  EXPECT_EQ(level->controlledHero(), fighter());
}

TEST_F(LevelFrameGl, TeleportMovesTheHeroOnceInTheFrameThatCrossesHalfTime) {
  struct Case {
    const char* what;
    std::vector<float> steps;
    int movingFrame;  // index of the step in which the hero moves
  };
  std::vector<Case> cases = {
      {"1/64 s frames", std::vector<float>(100, 1.0f / 64.0f), 47},  // 48/64 = 0.75
      {"0.1 s frames", std::vector<float>(20, 0.1f), 7},
      {"0.74 s, then 0.02 s", {0.74f, 0.02f, 0.02f, 0.8f, 0.1f}, 1},
      {"one step longer than the whole teleport", {2.0f, STEP, STEP}, 0},
  };
  const Vector2D target(30.0f, 5.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    level = start();
    Player* hero = fighter();
    level->teleportTarget = target;
    level->teleportTimer = 0.0f;
    level->exitMessage = "Welcome";
    hero->setActive(false);
    int moves = 0;
    int movedAt = -1;
    int endedAt = -1;
    float maxZoom = 1.0f;
    for (size_t i = 0; i < c.steps.size() && endedAt < 0; ++i) {
      level->update(c.steps[i]);
      maxZoom = std::max(maxZoom, level->getEnvironment()->getZoom().x);
      if (hero->getPosition() == target) {
        ++moves;
        movedAt = static_cast<int>(i);
        EXPECT_EQ(camera(), target);
        hero->setPosition(Vector2D(2.5f, 10.5f));  // a second move would show
      }
      if (level->teleportTimer < 0.0f) endedAt = static_cast<int>(i);
    }
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(movedAt, c.movingFrame);
    if (c.movingFrame == 0) {
      EXPECT_EQ(endedAt, 1);  // moved in the first frame, ended in the next
    } else {
      EXPECT_GT(endedAt, movedAt);
    }
    EXPECT_TRUE(hero->isActive());
    EXPECT_EQ(level->brightness, 1.0f);
    EXPECT_EQ(level->getEnvironment()->getZoom(), Vector2D(1.0f, 1.0f));
    // The exit message: a bubble at the target in world pixels, for 2 seconds.
    Hud* hud = level->getHud();
    EXPECT_EQ(hud->tipText, "Welcome");
    EXPECT_EQ(hud->tipPosition, Vector2D(960.0f, 160.0f));
    EXPECT_FALSE(hud->tipInScreenSpace);
    EXPECT_EQ(hud->tipTime, 2.0f);
    if (c.movingFrame == 47) {
      EXPECT_NEAR(maxZoom, 3.0f, 1e-4f);  // the darkest moment
    }
  }
}

TEST_F(LevelFrameGl, GuidedWalkFollowsGuideTilesAFixedStepPerFrame) {
  LevelSpec spec;
  // The walk follows the guides under the hero's probe point, half its
  // height (three tiles) above its position.
  spec.flags[9] = ".....RRRR...............................";
  spec.heroes = {{"fighter", true, 5, 10}, {"magician", false, 1, 10}};
  level = start(spec, 0, false);  // the screen's first update starts the walk
  Player* hero = fighter();
  EXPECT_EQ(level->autoWalkIndex, 0);
  float x = hero->getPosition().x;
  EXPECT_FALSE(hero->isVisible());
  EXPECT_EQ(hero->getVelocity(), Vector2D(0.0f, 0.0f));
  float y = hero->getPosition().y;
  std::vector<float> xs;
  for (int i = 0; i < 8 && level->autoWalkIndex == 0; ++i) {
    level->update(0.5f);  // the step does not depend on the time
    xs.push_back(hero->getPosition().x);
  }
  ASSERT_EQ(xs.size(), 7u);
  for (size_t i = 0; i + 1 < xs.size(); ++i) EXPECT_NEAR(xs[i], x + 0.65f * (i + 1), 1e-4f);
  EXPECT_EQ(xs[6], xs[5]);
  // The probe left the guide tiles: the hero drops 0.65 tile and shows again.
  EXPECT_EQ(level->autoWalkIndex, -1);
  EXPECT_NEAR(hero->getPosition().y, y + 0.65f, 1e-4f);
  EXPECT_TRUE(hero->isVisible());
}

TEST_F(LevelFrameGl, TourOverThreeStopsTakesFourMovesAndGivesTheHeroBack) {
  level = start();
  Player* hero = fighter();
  Vector2D home = hero->getPosition();
  level->tourStops = {new TourStep{0, Vector2D(10.0f, 5.0f), 2.0f},
                      new TourStep{1, Vector2D(20.0f, 5.0f), 3.0f},
                      new TourStep{2, Vector2D(30.0f, 5.0f), 4.0f}};
  level->resetTourTimer();
  struct Move {
    Vector2D from, to;
    float duration;
  };
  std::vector<Move> moves;
  for (int i = 0; i < 2000 && level->isTourActive(); ++i) {
    level->update(STEP);
    if (level->tourSegmentTimer == STEP) {
      moves.push_back({level->tourFrom, level->tourTo, level->tourSegmentDuration});
      EXPECT_EQ(camera(), level->tourFrom);  // each move starts where it is planned to
      EXPECT_FALSE(hero->isActive());
    }
  }
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_EQ(moves[0].from, home);
  EXPECT_EQ(moves[0].to, Vector2D(10.0f, 5.0f));
  EXPECT_EQ(moves[0].duration, 1.0f);  // 8 by 5 tiles
  EXPECT_EQ(moves[1].to, Vector2D(20.0f, 5.0f));
  EXPECT_EQ(moves[1].duration, 2.0f);  // the time of stop 0
  EXPECT_EQ(moves[2].duration, 3.0f);
  EXPECT_EQ(moves[3].from, Vector2D(30.0f, 5.0f));
  EXPECT_EQ(moves[3].to, home);
  EXPECT_TRUE(hero->isActive());
  EXPECT_EQ(level->tourIndex, -1);

  // The ease: no speed at either end, half way at half time.
  EXPECT_FLOAT_EQ(LevelManager::tourEase(0.0f, 10.0f, 20.0f, 2.0f), 10.0f);
  EXPECT_NEAR(LevelManager::tourEase(1.0f, 10.0f, 20.0f, 2.0f), 20.0f, 1e-3f);
  EXPECT_NEAR(LevelManager::tourEase(2.0f, 10.0f, 20.0f, 2.0f), 30.0f, 1e-3f);
}

TEST_F(LevelFrameGl, TourWithoutStopsEndsAndDuringASwitchWaitsForAHero) {
  level = start();
  level->resetTourTimer();
  level->update(STEP);
  EXPECT_FALSE(level->isTourActive());
  EXPECT_TRUE(fighter()->isActive());

  level->tourStops = {new TourStep{0, Vector2D(10.0f, 5.0f), 1.0f}};
  press(BUTTON_Y, true);
  level->update(STEP);  // the switch starts
  press(BUTTON_Y, false);
  level->resetTourTimer();
  level->update(STEP);
  EXPECT_EQ(level->tourIndex, 0);  // no hero to start from yet
  run(level, 45);
  EXPECT_GE(level->tourIndex, 1);  // the switch ended: the tour left the magician
  EXPECT_FALSE(magician()->isActive());
}

TEST_F(LevelFrameGl, FarObjectsSleepExceptTheKindsThatAlwaysRun) {
  level = start();
  struct Case {
    int kind;
    bool nearHero;
    bool updated;
    bool drawn;
  };
  const Case cases[] = {
      {8, false, false, false}, {8, true, true, true},    {16, false, true, true},
      {17, false, true, true},  {19, false, true, false}, {22, false, true, false},
      {32, false, true, false}, {33, false, true, false},
  };
  std::vector<ProbeObject*> probes;
  for (const Case& c : cases) {
    probes.push_back(addProbe(c.kind, c.nearHero ? fighter()->getPosition() : Vector2D(500.0f, 5.0f)));
  }
  ProbeObject* asleep = addProbe(8, fighter()->getPosition());
  asleep->setActive(false);
  ProbeObject* hidden = addProbe(8, fighter()->getPosition());
  hidden->setVisible(false);
  run(level, 2);  // every near flag is computed once
  for (ProbeObject* p : probes) p->updates = p->draws = 0;
  hidden->updates = 0;
  run(level, 1);
  level->draw();
  for (size_t i = 0; i < probes.size(); ++i) {
    SCOPED_TRACE(cases[i].kind);
    EXPECT_EQ(probes[i]->updates, cases[i].updated ? 1 : 0);
    EXPECT_EQ(probes[i]->draws, cases[i].drawn ? 1 : 0);
  }
  EXPECT_EQ(asleep->updates, 0);
  EXPECT_EQ(hidden->updates, 1);
  EXPECT_EQ(hidden->draws, 0);
}

TEST_F(LevelFrameGl, ObjectsLeavingBeforeTheHeroesKeepTheDrawOrderSound) {
  LevelSpec spec;
  // Two enemies, then the tile layer, then the heroes: [enemy, enemy | hero, hero].
  spec.groupsBeforeTiles = group("walkingEnemy", {{20, 10}, {24, 10}});
  level = start(spec);
  ObjectRepository* objects = level->getRepository();
  ASSERT_EQ(level->getEnvironment()->getLayerIndex(), 2);
  GameObject* first = objects->getObject(0);
  GameObject* second = objects->getObject(1);
  bool asked = false;
  ProbeObject* remover = addProbe(0, fighter()->getPosition());
  remover->onUpdate = [&](float, LevelContext* context) {
    if (!asked) context->removeObject(first);
    asked = true;
  };
  run(level, 1);
  ASSERT_EQ(objects->getObject(0), second);
  // The tiles stay between the same two objects.
  EXPECT_EQ(level->getEnvironment()->getLayerIndex(), 1);

  // Heroes switch back and forth: the controlled one is always the last hero
  // in the repository, and no other object is moved.
  for (int round = 0; round < 3; ++round) {
    press(BUTTON_Y, true);
    run(level, 1);
    press(BUTTON_Y, false);
    run(level, 45);
    Player* controlled = level->controlledHero();
    ASSERT_NE(controlled, nullptr);
    int controlledAt = level->repositoryIndexOf(controlled);
    for (Player* hero : level->players) EXPECT_LE(level->repositoryIndexOf(hero), controlledAt);
    EXPECT_EQ(objects->getObject(0), second);
    EXPECT_EQ(objects->getObject(objects->getCount() - 1), remover);
  }
}

TEST_F(LevelFrameGl, SkylineFollowsTheCameraOnEachAxisThatHasRoom) {
  LevelSpec spec;  // 40 x 20 cells: exactly as high as the screen, wider than it
  spec.flags.insert(spec.flags.begin(), 8, std::string(40, '.'));
  spec.properties = {{"skyline", "levels/sky_tutorial.tmx"}};
  level = start(spec);
  Environment* sky = level->getSkyline();
  Environment* env = level->getEnvironment();
  ASSERT_EQ(env->getMinBounds().y, env->getMaxBounds().y);
  env->setPosition(Vector2D(env->getMinBounds().x, 5.0f));
  level->updateSkyline();
  EXPECT_EQ(sky->getPosition(), sky->getMinBounds());
  env->setPosition(Vector2D(env->getMaxBounds().x, 5.0f));
  level->updateSkyline();
  EXPECT_FLOAT_EQ(sky->getPosition().x, sky->getMaxBounds().x);
  EXPECT_EQ(sky->getPosition().y, sky->getMinBounds().y);
}

TEST_F(LevelFrameGl, ReleasingPauseOrTheShoulderOpensTheMenuOrTheShop) {
  auto released = [](int button) {
    press(button, true);
    press(button, false);
  };
  struct Case {
    const char* what;
    int button;
    bool shops;
    bool gameOver;
    const char* screen;  // nullptr: nothing opens
  } cases[] = {
      {"pause", BUTTON_PAUSE, true, false, "MenuScreen"},
      {"right shoulder", BUTTON_RIGHT_SHOULDER, true, false, "ShopScreen"},
      {"right shoulder without shops", BUTTON_RIGHT_SHOULDER, false, false, nullptr},
      {"pause in the frame of a game over", BUTTON_PAUSE, true, true, "GameOverScreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenManager::instance()->removeAll();
    level = start();
    game->shopsEnabled = c.shops;
    if (c.gameOver) level->getContext()->setLives(0);
    released(c.button);
    level->update(STEP);
    const auto& screens = ScreenManager::instance()->getScreens();
    if (c.screen) {
      EXPECT_EQ(screens.back()->name, c.screen);
      EXPECT_TRUE(screens.back()->isPopup);
    } else {
      EXPECT_EQ(screens.back()->name, "LevelScreen");
    }
    InputDispatcher::instance()->clearButtons();
  }
}
