// Loading a level, moving its progress into the progress model, and the
// level state stream: its bytes, a round trip into a fresh copy of the level,
// and streams that belong to another level or are damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "Audio/VTSoundEngine.h"
#include "Core/Environment.h"
#include "Core/GameManager.h"
#include "GUI/Hud.h"
#include "support/LevelFixture.h"
#include "support/LogCapture.h"
#include "support/ProbeObject.h"

namespace {

class LevelManagerGl : public LevelFixture {};

std::string le32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

std::string le64(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, 8);
  std::string s;
  for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  return s;
}

std::string record(const std::string& text) { return le32(static_cast<int32_t>(text.size())) + text; }

// Adds a probe that saves the given values to the running level.
ProbeObject* addProbe(LevelManager* level, std::vector<int32_t> values) {
  ProbeObject* probe = new ProbeObject(40);
  probe->values = std::move(values);
  level->getRepository()->addObject(probe);
  level->getRepository()->commit();
  return probe;
}

std::string stateOf(LevelManager* level) {
  std::ostringstream out;
  level->saveLevelState(out);
  return out.str();
}

bool hasScreen(const char* name) { return ScreenManager::instance()->hasScreen(name); }

}  // namespace

TEST_F(LevelManagerGl, LoadsHeroesInFileOrderWithTheProgressOfTheGame) {
  GameManager* progress = game->gameManager;
  progress->fighterEnergy = 6;
  progress->magicianEnergy = 3;
  progress->energyLimit = 7;
  progress->magicianPeakJumpAcceleration = -110.0f;
  progress->setLives(5);
  LevelSpec spec;
  spec.heroes = {{"magician", false, 2, 10}, {"fighter", true, 4, 10}};
  spec.properties = {{"palms", "p1,p2"}, {"keys", "red"}, {"music", "audio/level2"}};

  LogCapture log;
  LevelManager* level = start(spec);
  ASSERT_NE(level, nullptr);
  EXPECT_GE(log.indexOf("[QUARVL]: Loading level data"), 0);
  ASSERT_EQ(level->players.size(), 2u);
  EXPECT_TRUE(level->players[0]->isMagician());
  EXPECT_EQ(level->players[0]->energy, 3);
  EXPECT_TRUE(level->players[1]->isFighter());
  EXPECT_EQ(level->players[1]->energy, 6);
  EXPECT_EQ(level->controlledHero(), level->players[1]);

  LevelContext* context = level->getContext();
  EXPECT_EQ(context->getEnergyLimit(), 7);
  EXPECT_EQ(context->getPeakJumpAcceleration(), -110.0f);
  EXPECT_EQ(context->getLives(), 5);
  EXPECT_EQ(context->getPlayers(), &level->players);
  EXPECT_EQ(context->getEnvironment(), level->getEnvironment());
  EXPECT_EQ(level->getSkyline(), nullptr);

  Hud* hud = level->getHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_EQ(hud->palms.size(), 2u);
  EXPECT_EQ(hud->palms[1].name, "p2");
  ASSERT_EQ(hud->keys.size(), 1u);
  EXPECT_EQ(hud->keys[0].name, "red");
  EXPECT_EQ(level->musicName, "audio/level2");
  EXPECT_EQ(VTSoundEngine::instance()->getMusicName(), "audio/level2");
  EXPECT_TRUE(VTSoundEngine::instance()->isMusicLooping());
  // The screen's first update already ran: the camera is on the controlled hero.
  EXPECT_EQ(level->getEnvironment()->getPosition(), level->players[1]->getPosition());
}

TEST_F(LevelManagerGl, WithoutMusicTheMusicPlaysOnAndASkylineIsZoomedToCoverTheScreen) {
  VTSoundEngine::instance()->playMusic("audio/intro", true, false);
  LevelSpec spec;
  spec.properties = {{"skyline", "levels/sky_tutorial.tmx"}};
  LevelManager* level = start(spec);
  EXPECT_EQ(VTSoundEngine::instance()->getMusicName(), "audio/intro");
  ASSERT_NE(level->getSkyline(), nullptr);
  // 40 x 20 cells of 32 pixels cover 960 x 640.
  EXPECT_EQ(level->getSkyline()->getZoom(), Vector2D(1.0f, 1.0f));

  struct {
    float w, h, screenW, screenH, zoom;
  } cases[] = {
      {1280, 640, 960, 640, 1.0f},    // covers the screen
      {480, 640, 960, 640, 2.0f},     // narrower: w / W
      {1280, 320, 960, 640, 2.0f},    // lower: h / H
      {480, 160, 960, 640, 4.0f},     // both: the larger ratio
      {320, 480, 960, 640, 3.0f},     // both, the width's ratio larger
      {0, 640, 960, 640, 1.0f},       // an empty skyline is not zoomed
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(LevelManager::skylineZoom(c.w, c.h, c.screenW, c.screenH), c.zoom)
        << c.w << " x " << c.h;
  }
}

TEST_F(LevelManagerGl, StoringProgressMovesScoreEnergiesAndCollectedItems) {
  GameManager* progress = game->gameManager;
  progress->collectedItems["levels/tutorial_first.tmx"] = {1};
  progress->setLives(3);
  int coins = progress->getScore();
  LevelManager* level = start();
  LevelContext* context = level->getContext();
  context->addScore(40);
  context->setLives(2);
  context->setEnergyLimit(8);
  context->setPeakJumpAcceleration(-130.0f);
  context->getCollectedIds().insert(7);
  level->players[0]->energy = 2;
  level->players[1]->energy = 5;

  level->storeProgress(false);
  EXPECT_EQ(progress->getScore(), coins + 40);
  EXPECT_EQ(context->getScore(), 0);
  EXPECT_EQ(progress->getLives(), 3);  // only a completed level hands its lives on
  EXPECT_EQ(progress->energyLimit, 8);
  EXPECT_EQ(progress->magicianPeakJumpAcceleration, -130.0f);
  EXPECT_EQ(progress->collectedItems["levels/tutorial_first.tmx"], (std::set<int32_t>{1, 7}));
  EXPECT_EQ(progress->fighterEnergy, 2);
  EXPECT_EQ(progress->magicianEnergy, 5);

  level->storeProgress(true);
  EXPECT_EQ(progress->getScore(), coins + 40);  // the score moved once
  EXPECT_EQ(progress->getLives(), 2);
}

TEST_F(LevelManagerGl, StateStreamBytesAndRoundTripIntoAFreshCopy) {
  LevelManager* level = start();
  ProbeObject* probe = addProbe(level, {11, -5});
  addProbe(level, {});  // saves nothing
  LevelContext* context = level->getContext();
  context->setLives(2);
  context->setEnergyLimit(5);
  context->setScore(17);
  context->setTime(3.5f);
  context->addKeys("gold,gold,red");
  context->getCollectedIds().insert(42);
  context->setPeakJumpAcceleration(-110.0f);

  std::ostringstream heroes;
  level->players[0]->saveState(heroes);
  level->players[1]->saveState(heroes);
  std::string expected = le32(26 + 27 + 2) +               // the sum of the saved value counts
                         le32(2) + le32(5) + le32(17) + le64(3.5) +  // lives, limit, score, time
                         le32(2) + record("gold") + le32(2) + record("red") + le32(1) +
                         le32(1) + le32(42) +               // the collected ids
                         le64(-110.0) +                     // the jump acceleration
                         heroes.str() +                     // the fighter's and the magician's records
                         le32(11) + le32(-5);               // the probe's record
  std::string saved = stateOf(level);
  EXPECT_EQ(heroes.str().size(), 163u + 179u);
  EXPECT_EQ(saved, expected);
  EXPECT_EQ(level->checksum(), 55);
  EXPECT_EQ(probe->savedValueCount(), 2);

  // A fresh copy of the same level.
  LevelManager* copy = start();
  ASSERT_NE(copy, level);
  ProbeObject* copied = addProbe(copy, {0, 0});
  addProbe(copy, {});
  VTSoundEngine::instance()->playMusic("audio/intro", true, false);
  std::istringstream in(saved);
  EXPECT_TRUE(copy->loadLevelState(in));
  EXPECT_EQ(copied->values, (std::vector<int32_t>{11, -5}));
  EXPECT_EQ(copy->getContext()->getLives(), 2);
  EXPECT_EQ(copy->getContext()->getKeyRegistry().count("gold"), 2);
  EXPECT_EQ(stateOf(copy), saved);
}

TEST_F(LevelManagerGl, AStreamOfAnotherLevelLeavesTheLevelAsLoaded) {
  LevelSpec spec;
  spec.properties = {{"music", "audio/level1"}};
  LevelManager* level = start(spec);
  addProbe(level, {1, 2, 3});
  std::string fresh = stateOf(level);

  struct {
    const char* what;
    std::string stream;
    const char* line;
  } cases[] = {
      {"empty", "", "[QUARVL]: No level state to resume from; the level starts fresh"},
      {"cut inside the check value", le32(3).substr(0, 2),
       "[QUARVL]: No level state to resume from; the level starts fresh"},
      {"a check value of 0 and nothing more", le32(0),
       "[QUARVL]: The level state was saved for another level; the level starts fresh"},
      {"another level's check value", le32(2) + fresh.substr(4),
       "[QUARVL]: The level state was saved for another level; the level starts fresh"},
      {"bytes after the state", fresh + "x",
       "[QUARVL]: The level state is damaged or incomplete; the level starts fresh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VTSoundEngine::instance()->playMusic("audio/intro", true, false);
    LogCapture log;
    std::istringstream in(c.stream);
    EXPECT_FALSE(level->loadLevelState(in));
    EXPECT_TRUE(log.contains(c.line));
    EXPECT_EQ(stateOf(level), fresh);
    // The level's music starts again whatever the stream holds.
    EXPECT_EQ(VTSoundEngine::instance()->getMusicName(), "audio/level1");
  }
}

TEST_F(LevelManagerGl, ADamagedStreamIsNeverHalfApplied) {
  LevelManager* level = start();
  addProbe(level, {7, 8});
  LevelContext* context = level->getContext();
  std::string fresh = stateOf(level);
  context->setLives(2);
  context->setScore(9);
  context->addKeys("gold");
  context->getCollectedIds().insert(5);
  std::string saved = stateOf(level);
  // Back to the level as loaded.
  context->getCollectedIds().clear();
  std::istringstream reset(fresh);
  ASSERT_TRUE(level->loadLevelState(reset));

  for (size_t length = 0; length < saved.size(); ++length) {
    std::istringstream in(saved.substr(0, length));
    EXPECT_FALSE(level->loadLevelState(in)) << length;
    ASSERT_EQ(stateOf(level), fresh) << "cut at " << length;
  }

  for (size_t at = 0; at < saved.size(); ++at) {
    std::string flipped = saved;
    flipped[at] = static_cast<char>(flipped[at] ^ 0xFF);
    std::istringstream in(flipped);
    bool applied = level->loadLevelState(in);
    if (!applied) {
      ASSERT_EQ(stateOf(level), fresh) << "flipped at " << at;
    }
    // However the bytes read, a bad file never ends the game.
    level->update(1.0f / 60.0f);
    ASSERT_FALSE(hasScreen("GameOverScreen")) << "flipped at " << at;
    context->getCollectedIds().clear();
    std::istringstream back(fresh);
    ASSERT_TRUE(level->loadLevelState(back));
  }
}

// The HUD places a world-space bubble by its camera: at the map's left end,
// and on a map lower than the view, the camera follows the hero where the
// view does not, and the bubble must still land on the point it names.
TEST_F(LevelManagerGl, AWorldBubbleLandsWhereItsPointIsDrawnAtTheMapsEnds) {
  LevelSpec spec;
  spec.heroes = {{"fighter", true, 2, 10}, {"magician", false, 36, 10}};
  LevelManager* level = start(spec);
  ASSERT_NE(level, nullptr);
  Environment* env = level->getEnvironment();
  Hud* hud = level->getHud();
  ASSERT_NE(hud, nullptr);
  for (int frame = 0; frame < 240; ++frame) {
    press(BUTTON_LEFT, frame < 120);
    level->update(1.0f / 60.0f);
    for (Player* hero : level->players) {
      Vector2D speaker = hero->getPosition();
      Vector2D bubble = env->tilesToPixels(speaker) - hud->cameraOffset;
      Vector2D drawn = env->worldToView(speaker);
      ASSERT_NEAR(bubble.x, drawn.x, 1.0f) << "frame " << frame;
      ASSERT_NEAR(bubble.y, drawn.y, 1.0f) << "frame " << frame;
    }
  }
  press(BUTTON_LEFT, false);
  // The case that matters happened: the camera stood outside the view's bounds.
  EXPECT_NE(env->getPosition().y, env->getViewOrigin().y);
}
