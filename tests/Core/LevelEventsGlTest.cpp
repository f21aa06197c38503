// The events at the end of a level frame: game over, objects joining and
// leaving, the HUD's requests, the trigger regions, the tour stops, and the
// end of a completed level.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "Core/Environment.h"
#include "Core/GameManager.h"
#include "GUI/Hud.h"
#include "Graphics/FrameList.h"
#include "Screens/LevelCompleteScreen.h"
#include "support/LevelFixture.h"
#include "support/LogCapture.h"
#include "support/ProbeObject.h"

namespace {

// Lets a test act from inside a running frame, where objects normally make their requests. A test
// must assign level from start() before it uses hero(), actor() or standIn(), since they go
// through that pointer.
class LevelEventsGl : public LevelFixture {
 public:
  LevelManager* level = nullptr;
  Player* hero() const { return level->players[0]; }
  // A probe next to the hero that acts in each of its updates.
  ProbeObject* actor(std::function<void(LevelContext*)> act) {
    // The hero's position keeps the probe close to the camera, because distant objects of some
    // kinds are not updated.
    ProbeObject* probe = new ProbeObject(0, hero()->getPosition());
    // The probe holds a copy of act, but locals captured by reference are not copied and must live
    // until the last update.
    probe->onUpdate = [act](float, LevelContext* context) { act(context); };
    level->getRepository()->addObject(probe);
    // Without the commit the probe would still be waiting to join when the test runs its next
    // frame or counts the objects.
    level->getRepository()->commit();
    return probe;
  }
  // The hero stands in a trigger region with these properties from now on.
  void standIn(const PropertyMap& properties) {
    trigger = properties;
    // The context forgets its trigger at each frame reset, so the probe sets it again in every
    // update. It passes the address of the member, which outlives the argument given to standIn.
    actor([this](LevelContext* context) { context->setTrigger(&trigger); });
  }
  // Binary mode keeps the bytes of the save files unchanged, zero bytes included. A file that
  // cannot be opened gives an empty string.
  std::string file(const std::string& name) const {
    std::ifstream in(documentFile(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool exists(const std::string& name) const { return std::ifstream(documentFile(name)).good(); }
  // Static, so that the check lambdas of the region table can call it without capturing the
  // fixture.
  static bool onStack(const char* name) { return ScreenManager::instance()->hasScreen(name); }

  PropertyMap trigger;
};

const float STEP = 1.0f / 60.0f;

}  // namespace

TEST_F(LevelEventsGl, NoLivesLeftSavesWithThreeLivesAndEndsTheFrame) {
  level = start();
  GameManager* progress = game->gameManager;
  // Starting from 1 makes the later 3 meaningful: it has to come from the game over and not from
  // the value set here.
  progress->setLives(1);
  int coins = progress->getScore();
  LevelContext* context = level->getContext();
  context->addScore(25);
  Vector2D checkPoint = hero()->getCheckPoint();
  PropertyMap region = {{"name", "checkPoint"}, {"destination", "30,2"}};
  bool spawned = false;
  // The probe asks for an object, a speech and a checkpoint in the same frame that loses the last
  // life. All three must be ignored, because the game over ends the frame before requests are
  // handled.
  actor([&](LevelContext* c) {
    c->setLives(0);
    if (!spawned) c->addObject(new ProbeObject());  // deleted with the frame
    spawned = true;
    c->setSpeech("Ouch", Vector2D(1, 1), 1.0f, false);
    c->setTrigger(&region);
  });
  // Counted after the actor has joined, so one more object at the end would mean that the spawned
  // probe was let in.
  int count = level->getRepository()->getCount();

  LogCapture log;
  level->update(STEP);
  EXPECT_TRUE(onStack("GameOverScreen"));
  EXPECT_EQ(context->getLives(), 3);
  EXPECT_EQ(progress->getLives(), 3);
  EXPECT_EQ(progress->getScore(), coins + 25);  // the level's coins were kept
  EXPECT_GE(log.indexOf("[QUARVL]: Game State successfuly saved"), 0);
  EXPECT_NE(file("game.sav.dat").find("lives/3"), std::string::npos);
  // The level file's context block starts with the lives.
  EXPECT_EQ(file("level.sav.dat").substr(4, 4), std::string("\x03\0\0\0", 4));
  // Nothing else of that frame happened.
  EXPECT_EQ(level->getRepository()->getCount(), count);
  EXPECT_EQ(level->getHud()->tipText, "");
  EXPECT_EQ(hero()->getCheckPoint(), checkPoint);
}

TEST_F(LevelEventsGl, ObjectsJoinAndLeaveAtTheEndOfTheFrame) {
  level = start();
  ProbeObject* doomed = new ProbeObject(0, hero()->getPosition());
  level->getRepository()->addObject(doomed);
  level->getRepository()->commit();
  ProbeObject* spawned = new ProbeObject(0, hero()->getPosition());
  bool done = false;
  actor([&](LevelContext* c) {
    // The actor runs in the second frame too, and without this flag it would request the same two
    // objects again.
    if (done) return;
    done = true;
    c->addObject(spawned);
    c->removeObject(doomed);
  });
  level->update(STEP);
  ObjectRepository* objects = level->getRepository();
  // New objects are appended, so the spawned probe is found at the last index. The doomed one is
  // looked up by its address alone.
  EXPECT_EQ(objects->getObject(objects->getCount() - 1), spawned);
  EXPECT_EQ(level->repositoryIndexOf(doomed), -1);
  EXPECT_EQ(spawned->updates, 0);  // it runs from the next frame
  level->update(STEP);
  EXPECT_EQ(spawned->updates, 1);
}

TEST_F(LevelEventsGl, HudRequestsWaitForTheZoomButPanelMessagesDoNot) {
  level = start();
  // The test owns the image while the context and the HUD are handed the bare pointer, so it must
  // exist until the last update.
  std::unique_ptr<FrameList> image(new FrameList("levels/tiles.png", false));
  FrameList* picture = image.get();
  bool withImage = false;
  actor([&](LevelContext* c) {
    if (withImage) {
      c->setSpeechObject(picture, Vector2D(2, 1), 3.0f, true);
    } else {
      c->setSpeech("Hello there", Vector2D(2, 1), 3.0f, false);
    }
    c->setTip("jumpTip", 4.0f);
    c->setMessage("A message", 0.0f);
  });
  Hud* hud = level->getHud();
  level->update(STEP);
  EXPECT_EQ(hud->tipText, "Hello there");
  // A tile measures 32 world pixels, so (2, 1) becomes (64, 32).
  EXPECT_EQ(hud->tipPosition, Vector2D(64, 32));  // tiles to world pixels
  EXPECT_FALSE(hud->tipInScreenSpace);
  EXPECT_EQ(hud->tipTime, 3.0f);
  EXPECT_EQ(hud->hudTipName, "jumpTip");
  EXPECT_EQ(hud->hudTipTime, 4.0f);
  EXPECT_EQ(hud->panelMessage, "A message");
  EXPECT_EQ(hud->panelTime, 1.0f);  // 0 asks for the reading time

  withImage = true;
  level->update(STEP);
  EXPECT_EQ(hud->tipImage, picture);
  EXPECT_TRUE(hud->tipInScreenSpace);

  // During a teleport's zoom the bubbles and tips are dropped.
  withImage = false;
  // Clears what the earlier frames left in the HUD, so whatever is found after the next update was
  // put there by it.
  hud->tipText.clear();
  hud->hudTipName.clear();
  hud->panelMessage.clear();
  level->teleportTarget = hero()->getPosition();
  level->teleportTimer = 0.3f;
  hero()->setActive(false);  // as a teleport's start leaves it
  level->update(STEP);
  // The zoom must really be under way, otherwise empty tips would prove nothing, hence the
  // assertion that stops the test.
  ASSERT_NE(level->getEnvironment()->getZoom(), Vector2D(1.0f, 1.0f));
  EXPECT_EQ(hud->tipText, "");
  EXPECT_EQ(hud->hudTipName, "");
  EXPECT_EQ(hud->panelMessage, "A message");
}

// Each row gives a region, the state of X and of the hero, a change made before the frame and a
// check made after it. For the teleport that already runs, the timer must go on from 0.5; a
// restart would put it back to 0.
TEST_F(LevelEventsGl, TriggerRegionsByName) {
  struct Case {
    const char* what;
    PropertyMap region;
    bool action;    // X freshly pressed
    bool inTheAir;
    std::function<void(LevelManager*)> before;
    std::function<void(LevelEventsGl*, LevelManager*)> check;
  };
  auto nothing = [](LevelManager*) {};
  std::vector<Case> cases = {
      {"levelComplete with X", {{"name", "levelComplete"}}, true, false, nothing,
       [](LevelEventsGl*, LevelManager*) { EXPECT_TRUE(onStack("LevelCompleteScreen")); }},
      {"levelComplete without X", {{"name", "levelComplete"}}, false, false, nothing,
       [](LevelEventsGl*, LevelManager*) { EXPECT_FALSE(onStack("LevelCompleteScreen")); }},
      {"levelComplete in the air", {{"name", "levelComplete"}}, true, true, nothing,
       [](LevelEventsGl*, LevelManager*) { EXPECT_FALSE(onStack("LevelCompleteScreen")); }},
      {"teleport with X", {{"name", "teleport"}, {"destination", "12.7,3"}}, true, false,
       [](LevelManager* l) { l->exitMessage = "old"; },
       [](LevelEventsGl*, LevelManager* l) {
         // A timer of 0 marks a teleport that has just begun, and -1 marks none. The target drops
         // the fraction, 12.7 to 12, and the old exit message goes because this region brings
         // none.
         EXPECT_EQ(l->teleportTimer, 0.0f);
         EXPECT_EQ(l->teleportTarget, Vector2D(12, 3));
         EXPECT_FALSE(l->players[0]->isActive());
         EXPECT_EQ(l->exitMessage, "");
       }},
      {"teleport while one runs", {{"name", "teleport"}, {"destination", "12,3"}}, true, false,
       [](LevelManager* l) { l->teleportTimer = 0.5f; },
       [](LevelEventsGl*, LevelManager* l) { EXPECT_GT(l->teleportTimer, 0.5f); }},
      {"teleport without X clears the exit message", {{"name", "teleport"}}, false, false,
       [](LevelManager* l) { l->exitMessage = "old"; },
       [](LevelEventsGl*, LevelManager* l) {
         EXPECT_EQ(l->teleportTimer, -1.0f);
         EXPECT_EQ(l->exitMessage, "");
       }},
      {"checkPoint without any button", {{"name", "checkPoint"}, {"destination", "20,4"}}, false,
       false, nothing,
       [](LevelEventsGl*, LevelManager* l) { EXPECT_EQ(l->players[0]->getCheckPoint(), Vector2D(20, 4)); }},
      {"savePoint with X",
       {{"name", "savePoint"}, {"destination", "30,4"}, {"exitMessage", "Saved!"}}, true, false,
       nothing,
       [](LevelEventsGl* t, LevelManager* l) {
         // A save point does two things on one press: it writes both save files, then sends the
         // hero to its destination by a teleport that carries the exit message.
         EXPECT_TRUE(t->exists("level.sav.dat"));
         EXPECT_NE(t->file("game.sav.dat").back(), 0);  // a level runs
         EXPECT_EQ(l->teleportTimer, 0.0f);
         EXPECT_EQ(l->teleportTarget, Vector2D(30, 4));
         EXPECT_EQ(l->exitMessage, "Saved!");
       }},
      {"savePoint without X", {{"name", "savePoint"}}, false, false, nothing,
       [](LevelEventsGl* t, LevelManager* l) {
         // This holds because the loop deletes the files of earlier rows before the level starts.
         EXPECT_FALSE(t->exists("level.sav.dat"));
         EXPECT_EQ(l->teleportTimer, -1.0f);
       }},
      {"guidedTour with a tour bought", {{"name", "guidedTour"}}, true, false,
       [](LevelManager*) { Game::instance()->gameManager->addTours(1); },
       [](LevelEventsGl* t, LevelManager* l) {
         // Index 0 means that the tour has begun, while -1 stands for no tour.
         EXPECT_EQ(l->tourIndex, 0);
         EXPECT_TRUE(t->exists("game.sav.dat"));
         EXPECT_FALSE(t->exists("level.sav.dat"));  // the level file is kept as it is
       }},
      {"shop with X", {{"name", "shop"}}, true, false, nothing,
       [](LevelEventsGl*, LevelManager*) { EXPECT_TRUE(onStack("ShopScreen")); }},
      {"shop with X while shops are off", {{"name", "shop"}}, true, false,
       [](LevelManager*) { Game::instance()->shopsEnabled = false; },
       [](LevelEventsGl*, LevelManager*) { EXPECT_FALSE(onStack("ShopScreen")); }},
      {"a name no region has", {{"name", "somewhere"}}, true, false, nothing,
       [](LevelEventsGl*, LevelManager* l) {
         EXPECT_EQ(l->teleportTimer, -1.0f);
         EXPECT_EQ(l->tourIndex, -1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows must not affect one another: save files, open screens and the shop switch are put back
    // before a new level is started, since rows leave files, open screens or turn the shops off.
    std::remove(documentFile("game.sav.dat").c_str());
    std::remove(documentFile("level.sav.dat").c_str());
    game->shopsEnabled = true;
    ScreenManager::instance()->removeAll();
    level = start();
    standIn(c.region);
    c.before(level);
    // The extra frame runs before X is pressed, so the level has already found the hero off the
    // ground when the press arrives.
    if (c.inTheAir) {
      hero()->setPosition(Vector2D(2.5f, 3.5f));
      level->update(STEP);
    }
    press(BUTTON_X, c.action);
    level->update(STEP);
    // Released before the next row, where a button still held down would not count as freshly
    // pressed.
    press(BUTTON_X, false);
    c.check(this, level);
  }
}

TEST_F(LevelEventsGl, AGuidedTourOfferedForFreeStartsOneFrameLater) {
  level = start();
  // Adding the negative of the current number brings the tours to exactly 0, whatever the progress
  // record held.
  game->gameManager->addTours(-game->gameManager->getTours());
  ASSERT_EQ(game->gameManager->getTours(), 0);
  standIn({{"name", "guidedTour"}});
  press(BUTTON_X, true);
  level->update(STEP);
  // The first frame merely grants the tour and leaves the index at -1. The second starts it
  // although X was not pressed anew.
  EXPECT_EQ(game->gameManager->getTours(), 1);
  EXPECT_EQ(level->tourIndex, -1);
  level->update(STEP);  // X still held
  EXPECT_EQ(level->tourIndex, 0);
}

// Fractions are cut towards zero, so -3.9 gives -3, and text after the digits is ignored, as in
// "4x". An empty piece is skipped, which makes ",,6,7,8" start at 6, but a piece of blanks counts
// as 0. Values too large stop at the biggest 32-bit integer, 2147483647, which a float rounds to
// 2147483648.
TEST_F(LevelEventsGl, DestinationsAreWholeTilesAndMissingNumbersAreZero) {
  struct {
    const char* text;
    Vector2D point;
  } cases[] = {
      {"12.7,3", Vector2D(12, 3)}, {"", Vector2D(0, 0)},          {"5", Vector2D(5, 0)},
      {" 7, ,9", Vector2D(7, 0)},  {"-3.9,2", Vector2D(-3, 2)},   {"4x,8", Vector2D(4, 8)},
      {"nan,inf", Vector2D(0, 0)}, {"1e30,2", Vector2D(2147483648.0f, 2)}, {",,6,7,8", Vector2D(6, 7)},
  };
  for (const auto& c : cases) EXPECT_EQ(LevelManager::parseDestination(c.text), c.point) << c.text;
}

TEST_F(LevelEventsGl, TourStopsAreOrderedBySequenceAndTimedByDistance) {
  level = start();
  bool once = false;
  // The 9 seconds given to the stops are placeholders that the level must overwrite with times
  // worked out from the distances.
  TourStep* far = new TourStep{2, Vector2D(250.0f, 5.0f), 9.0f};
  TourStep* first = new TourStep{0, Vector2D(0.0f, 5.0f), 9.0f};
  TourStep* middle = new TourStep{1, Vector2D(60.9f, 5.0f), 9.0f};
  TourStep* twin = new TourStep{1, Vector2D(60.0f, 5.0f), 9.0f};
  // The stops are registered out of order, and two share sequence 1, so the sort has to keep equal
  // stops in the order they came.
  actor([&](LevelContext* c) {
    if (once) return;
    once = true;
    c->addTourStop(far);
    c->addTourStop(middle);
    c->addTourStop(first);
    c->addTourStop(twin);  // the same sequence: after the one registered first
  });
  level->update(STEP);
  ASSERT_EQ(level->tourStops, (std::vector<TourStep*>{first, middle, twin, far}));
  EXPECT_TRUE(level->hasTourStops());
  // 60 tiles take 2 s, 0 tiles 1 s, 190 and 250 tiles 4 s (the longest a move takes).
  EXPECT_EQ(first->time, 2.0f);
  // A stop's time belongs to the move that leaves it. From middle at 60.9 to twin at 60 is less
  // than one tile and takes the shortest time, while twin to far is 190 tiles and reaches the
  // limit.
  EXPECT_EQ(middle->time, 1.0f);
  EXPECT_EQ(twin->time, 4.0f);
  EXPECT_EQ(far->time, 4.0f);

  // A single stop gets 1 s; the earlier stops go.
  TourStep* only = new TourStep{0, Vector2D(40.0f, 2.0f), 9.0f};
  actor([&](LevelContext* c) {
    if (only) c->addTourStop(only);
    // Cleared after the handover so that later updates do not register the stop twice. The first
    // actor still runs as well, but its own flag keeps it quiet.
    only = nullptr;
  });
  level->update(STEP);
  ASSERT_EQ(level->tourStops.size(), 1u);
  EXPECT_EQ(level->tourStops[0]->time, 1.0f);
}

TEST_F(LevelEventsGl, ACompletedLevelCountsItsOwnScoreAndShowsTheNextScreen) {
  // The market level's challenge wants 50 coins collected in the level.
  level = start(LevelSpec(), 0, true, "street", "market");
  GameManager* progress = game->gameManager;
  int coins = progress->getScore();
  // 60 coins pass the challenge on the level's own count, and the same 60 are then added to the
  // coins the progress already had.
  level->getContext()->addScore(60);
  level->getContext()->setTime(75.9f);
  level->completeLevel();
  EXPECT_TRUE(progress->isAchieved("market_coins"));
  EXPECT_EQ(progress->getScore(), coins + 60);
  auto* screen = dynamic_cast<LevelCompleteScreen*>(ScreenManager::instance()->getScreens().back());
  // The cast gives null if another screen is on top, so the test must stop here before it reads
  // the score. The seconds shown are whole ones: 75.9 becomes 75.
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->score, 60);
  EXPECT_EQ(screen->seconds, 75);
  // Completing the level takes it away from the game, so the next part gets a new one from start()
  // instead of using the old pointer.
  EXPECT_EQ(game->levelManager, nullptr);

  // The final level of the game ends with the ending instead.
  ScreenManager::instance()->removeAll();
  level = start(LevelSpec(), 0, true, "street", "tower");
  level->completeLevel();
  EXPECT_EQ(ScreenManager::instance()->getScreens().back()->name, "StoryScreen");
  EXPECT_FALSE(onStack("LevelCompleteScreen"));
}

TEST_F(LevelEventsGl, AGameOverFoundWhileTheLevelLoadsWaitsForItsScreen) {
  // A progress record with no lives left: the level loads with none.
  game->gameManager->setLives(0);
  // The lives are set to 0 before this call because the level takes them from the progress record
  // while it loads.
  level = start(LevelSpec(), 0, false);
  // The settling frame of the load changed no screen: the level's screen is on top.
  EXPECT_FALSE(onStack("GameOverScreen"));
  EXPECT_EQ(game->screenNames(true), "LevelScreen");
  // The first real frame ends the play, and the game-over popup lies over the level.
  LevelFixture::run(level, 1);
  // The two calls tell the screen on top from the one beneath it: the popup covers the level's
  // screen but does not remove it.
  EXPECT_EQ(game->screenNames(true), "GameOverScreen");
  EXPECT_EQ(game->screenNames(false), "LevelScreen");
}
