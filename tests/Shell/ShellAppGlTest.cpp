#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "Audio/VTSoundEngine.h"
#include "Core/Environment.h"
#include "Core/GameManager.h"
#include "Core/LevelContext.h"
#include "Core/LevelManager.h"
#include "GameCenter/GameCenterManager.h"
#include "GameCenter/LocalGameKit.h"
#include "Objects/Players/Player.h"
#include "Shell/Analytics.h"
#include "Shell/Game.h"
#include "Shell/GameScreen.h"
#include "Shell/InputDispatcher.h"
#include "Shell/LocalNotifications.h"
#include "Shell/ResourcePaths.h"
#include "Shell/SDL/ShellApp.h"
#include "Shell/ScreenManager.h"
#include "Shell/ShellServices.h"
#include "support/DemoLevels.h"
#include "support/FramePixels.h"
#include "support/LogCapture.h"
#include "support/RecordingSound.h"
#include "support/SdlEvents.h"
#include "support/ShellFixture.h"
#include "support/TempDir.h"

namespace {

void pushWindowEvent(Uint8 what) {
  SDL_Event event;
  SDL_zero(event);
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  SDL_PushEvent(&event);
}

class ShellAppGl : public ShellFixture {
 protected:

  // Frames until the level screen is active (the main menu and the level
  // loading screen come first); the screen, or null after two seconds.
  // Frames until the level runs: the tutorial opens with the control help
  // over the level, which A closes.
  static GameScreen* playUntilTheLevelShows(GameViewController& controller) {
    GameScreen* screen = nullptr;
    for (int i = 0; i < 120 && !screen; ++i) {
      if (!controller.runFrame()) return nullptr;
      screen = ScreenManager::instance()->findScreen("LevelScreen");
      if (screen && screen->state != Active) screen = nullptr;
    }
    if (!screen || !controller.runFrame()) return nullptr;
    if (!ScreenManager::instance()->hasScreen("SlidshowScreen")) return nullptr;
    InputDispatcher::instance()->setButton(BUTTON_A, true);
    InputDispatcher::instance()->setButton(BUTTON_A, false);
    for (int i = 0; i < 30; ++i) {
      if (!controller.runFrame()) return nullptr;
    }
    return ScreenManager::instance()->hasScreen("SlidshowScreen") ? nullptr : screen;
  }
};

}  // namespace

TEST_F(ShellAppGl, TheWindowDrivesTheLifecycle) {
  LogCapture log;
  ShellApp app(options, &sound);
  ASSERT_TRUE(app.start());
  const char* order[] = {"[QUARVL]: App launched",
                         "[QUARVL]: Initializing native game",
                         "[QUARVL]: Native game initialized",
                         "Game Center: signed in as Local Player",
                         "[QUARVL]: Starting native game",
                         "[QUARVL]: Native game started"};
  int last = -1;
  for (const char* line : order) {
    int at = log.indexOf(line);
    EXPECT_GT(at, last) << line;
    last = at;
  }
  GameViewController& controller = app.getController();
  controller.setPaced(false);
  ASSERT_TRUE(controller.runFrame());
  EXPECT_EQ(controller.framesShown(), 1);

  // Away from the window: the sound stops and no frames run.
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(controller.runFrame());
  ASSERT_TRUE(controller.runFrame());
  EXPECT_EQ(sound.calls, std::vector<std::string>{"suspend"});
  EXPECT_EQ(controller.framesShown(), 1);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(controller.runFrame());
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"suspend", "resume"}));
  EXPECT_EQ(controller.framesShown(), 2);

  // Minimising goes to the background, which schedules the notification.
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  ASSERT_TRUE(controller.runFrame());
  LocalNotification n;
  EXPECT_TRUE(LocalNotifications::instance()->scheduled(n));
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  ASSERT_TRUE(controller.runFrame());
  EXPECT_TRUE(app.getLifecycle().isActive());

  // Closing the window leaves through the background.
  SDL_Event quit;
  SDL_zero(quit);
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(controller.runFrame());
  app.quit();
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"suspend", "resume", "suspend", "resume",
                                                   "suspend", "stopMusic"}));
}

TEST_F(ShellAppGl, TheSoundEngineRestsWhileTheWindowIsAway) {
  ShellApp app(options);  // the real sound engine
  ASSERT_TRUE(app.start());
  GameViewController& controller = app.getController();
  controller.setPaced(false);
  ASSERT_TRUE(controller.runFrame());
  VTSoundEngine* engine = VTSoundEngine::instance();
  ASSERT_TRUE(engine->hasDevice());
  EXPECT_EQ(engine->getMusicName(), "audio/intro");
  EXPECT_TRUE(engine->isMusicPlaying());

  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(controller.runFrame());
  EXPECT_TRUE(engine->isSuspended());
  EXPECT_FALSE(engine->isMusicPlaying());
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(controller.runFrame());
  EXPECT_FALSE(engine->isSuspended());
  EXPECT_TRUE(engine->isMusicPlaying());  // the same music plays on
}

TEST_F(ShellAppGl, ALaunchFromTheNotificationPutsTheCoinsIntoTheProgressModel) {
  documents.write("notifications.dat", "fireDate=1000\n");
  options.fromNotification = true;
  RecordingSound quiet;
  ShellApp app(options, &quiet);
  ASSERT_TRUE(app.start());
  GameManager fresh("gameFlow.xml", "ui/treasures.dat", "achievementDefs.xml");
  ASSERT_NE(Game::instance()->gameManager, nullptr);
  EXPECT_EQ(Game::instance()->gameManager->getScore(), fresh.getScore() + 200);
  EXPECT_EQ(app.getDelegate().pendingBonusCoins(), 0);
}

TEST_F(ShellAppGl, TheProgramStartedFromTheNotificationAwardsTheCoinsOnce) {
  // The notification was scheduled three days ago and is due now.
  documents.write("notifications.dat",
                  "fireDate=1000\nalertBody=Come back for 200 bonus coins! save Xandrel\n");
  std::string command = std::string(QUARVL_BINARY_PATH) +
                        " --frames 2 --from-notification --data " + documents.path() + " 2> " +
                        documents.file("log.txt");
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(documents.file("log.txt"));
  std::stringstream text;
  text << in.rdbuf();
  std::string log = text.str();
  size_t launched = log.find("application: app laucnhed from local notification\n");
  size_t alert = log.find(
      "Message box \"You've got 200 bonus coins!\" not shown (headless): answered \"OK\"\n");
  EXPECT_NE(launched, std::string::npos) << log;
  EXPECT_GT(alert, launched) << log;

  // Delivered once: a second start from it finds nothing due.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream again(documents.file("log.txt"));
  std::stringstream second;
  second << again.rdbuf();
  EXPECT_NE(second.str().find("No bonus notification is due: starting as usual"),
            std::string::npos);
  EXPECT_EQ(second.str().find("bonus coins!\" not shown"), std::string::npos);
}

TEST_F(ShellAppGl, TheLevelOptionPlaysTheFirstLevelWhichScrollsWithTheHero) {
  options.startLevel = "tutorial.first";
  ShellApp app(options, &sound);
  ASSERT_TRUE(app.start());
  GameViewController& controller = app.getController();
  controller.setPaced(false);
  std::vector<Rgb> strip;
  controller.setBeforeSwap([&] {
    strip.clear();
    // Rows through the wall's windows, columns and planks, away from the pad.
    for (int y : {370, 400, 455}) {
      for (int x = 300; x < 760; x += 4) strip.push_back(readFramePixel(x, y, 640));
    }
  });
  // The main menu, then the level loading screen, then the level.
  ASSERT_NE(playUntilTheLevelShows(controller), nullptr);
  LevelManager* level = Game::instance()->levelManager;
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->levelFile, "levels/tutorial_first.tmx");
  float cameraBefore = level->getEnvironment()->getPosition().x;
  Vector2D skyBefore = level->getSkyline()->getPosition();
  std::vector<Rgb> before = strip;

  // Right held for four seconds: the hero walks past the left edge's half
  // screen and the view follows; the skyline behind moves less.
  InputDispatcher::instance()->setButton(BUTTON_RIGHT, true);
  for (int i = 0; i < 240; ++i) ASSERT_TRUE(controller.runFrame());
  InputDispatcher::instance()->setButton(BUTTON_RIGHT, false);
  EXPECT_GT(level->getEnvironment()->getPosition().x, cameraBefore + 20.0f);
  EXPECT_GT(level->getSkyline()->getPosition().x, skyBefore.x);
  int changed = 0;
  for (size_t i = 0; i < strip.size(); ++i) {
    changed += strip[i].r != before[i].r || strip[i].g != before[i].g || strip[i].b != before[i].b;
  }
  EXPECT_GT(changed, 20);
}

TEST_F(ShellAppGl, AFighterPlaysTheFirstLevelFromTheKeyboard) {
  options.startLevel = "tutorial.first";
  ShellApp app(options, &sound);
  ASSERT_TRUE(app.start());
  GameViewController& controller = app.getController();
  controller.setPaced(false);
  auto frame = [&] { ASSERT_TRUE(controller.runFrame()); };
  ASSERT_NE(playUntilTheLevelShows(controller), nullptr);
  LevelManager* level = Game::instance()->levelManager;
  Player* hero = level->controlledHero();
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(hero->isFighter());
  const Vector2D start = hero->getPosition();
  const int lives = level->getContext()->getLives();
  // Runs frames until the condition holds; false after limit frames.
  auto until = [&](const std::function<bool()>& condition, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      controller.runFrame();
    }
    return condition();
  };

  // Into the pit of spikes: the fighter loses its energy and a life, and
  // comes back where it started.
  pushKey(SDLK_RIGHT, true);
  ASSERT_TRUE(until([&] { return hero->energy == 0; }, 400));
  pushKey(SDLK_RIGHT, false);
  EXPECT_GT(hero->getPosition().x, 30.0f);
  ASSERT_TRUE(until([&] { return hero->energy > 0; }, 200));
  EXPECT_EQ(level->getContext()->getLives(), lives - 1);
  EXPECT_EQ(hero->getPosition(), start);

  // Over the pit with a running jump, on under the planks to the ladder:
  // up held, the fighter grabs it as it passes.
  ASSERT_TRUE(until([&] { return hero->isOnGround() && !hero->isHurt(); }, 200));
  pushKey(SDLK_RIGHT, true);
  ASSERT_TRUE(until([&] { return hero->getPosition().x >= 27.0f; }, 300));
  pushKey(SDLK_z, true);
  for (int i = 0; i < 20; ++i) frame();
  pushKey(SDLK_z, false);
  pushKey(SDLK_UP, true);
  ASSERT_TRUE(until([&] { return hero->isClimbing(); }, 300));
  pushKey(SDLK_RIGHT, false);
  EXPECT_EQ(hero->getPosition().x, 50.5f);
  EXPECT_EQ(hero->energy, 4);
  // Up to the top, then a jump off it onto the ledge.
  ASSERT_TRUE(until([&] { return hero->getVelocity().y == 0.0f && hero->getPosition().y < 9.0f + DEMO_HEADROOM; }, 200));
  pushKey(SDLK_UP, false);
  pushKey(SDLK_SPACE, true);
  frame();
  pushKey(SDLK_SPACE, false);
  ASSERT_TRUE(until([&] { return hero->isOnGround(); }, 120));
  EXPECT_EQ(hero->getPosition().y + 1.5f, 9.0f + DEMO_HEADROOM);  // on the ledge of row 9

  // The sword: a tap of X swings it, and its box opens ahead.
  pushKey(SDLK_x, true);
  frame();
  pushKey(SDLK_x, false);
  frame();
  Vector2D box;
  Vector2D size;
  EXPECT_TRUE(hero->getAttackBox(box, size));
  EXPECT_EQ(level->getContext()->getLives(), lives - 1);
}
