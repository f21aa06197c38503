// The whole program from launch to a level and back, driven like a player
// would drive it: clicks of the mouse (the game's touches) and the buttons of
// a game controller, in fixed frames. At each point the screens on the stack,
// the log and the game file are checked; a second start goes on from the save.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Audio/VTSoundEngine.h"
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
#include "Shell/ResourcePaths.h"
#include "Shell/SDL/ShellApp.h"
#include "Shell/ScreenManager.h"
#include "Shell/ShellServices.h"
#include "support/LogCapture.h"
#include "support/PlayThrough.h"
#include "support/RecordingSound.h"
#include "support/TempDir.h"
#include "support/ShellFixture.h"
#include "support/VirtualPad.h"

namespace {

class GameRunGl : public ShellFixture {
 protected:
  void SetUp() override {
    resetInput();
    // The offscreen window never has the focus; the pad must be heard all the same.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ShellFixture::SetUp();
  }
  void TearDown() override {
    app.reset();
    ShellFixture::TearDown();
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    resetInput();
  }
  static void resetInput() {
    InputDispatcher::instance()->dispatchTouches(TouchList());
    InputDispatcher::instance()->clearButtons();
  }

  void launch() {
    app.reset(new ShellApp(options, &sound));
    ASSERT_TRUE(app->start());
    app->getController().setPaced(false);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app->runFrame());
  }
  // Frames until the stack is exactly these screens, all of them active.
  bool settleOn(const std::vector<std::string>& names, int most = 120) {
    for (int i = 0; i < most; ++i) {
      if (stack() == names && allActive()) return true;
      if (!app->runFrame()) return false;
    }
    return false;
  }
  static std::vector<std::string> stack() { return PlayDriver::stack(); }
  static bool allActive() { return PlayDriver::allActive(); }
  static void mouse(Uint32 type, int x, int y) {
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
  // A click: the button goes down in one frame and up in the next.
  void click(int x, int y) {
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    frames(1);
    mouse(SDL_MOUSEBUTTONUP, x, y);
    frames(1);
  }
  void padPress(VirtualPad& pad, SDL_GameControllerButton button) {
    pad.setButton(button, true);
    SDL_GameControllerUpdate();
    frames(1);
    pad.setButton(button, false);
    SDL_GameControllerUpdate();
    frames(1);
  }
  // The last byte of the game file: a level was running at the save.
  int levelFlag() const {
    std::ifstream in(documents.file("game.sav.dat"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string file = bytes.str();
    if (file.size() < 4 + 15 + 2 || file.compare(4, 15, "QUARVELLEXANTOS") != 0) return -1;
    return static_cast<unsigned char>(file.back());
  }
  bool hasFile(const std::string& name) const { return std::ifstream(documents.file(name)).good(); }
  static Player* hero() {
    LevelManager* level = Game::instance()->levelManager;
    return level && level->getContext() ? level->getContext()->getActivePlayer() : nullptr;
  }

  std::unique_ptr<ShellApp> app;
};

}  // namespace

TEST_F(GameRunGl, FromLaunchToTheFirstLevelAndBackToTheMap) {
  LogCapture log;
  launch();

  // Launch: the main menu with the intro music; start-up has written the game file.
  ASSERT_TRUE(settleOn({"MenuScreen"}));
  EXPECT_LT(log.indexOf("[QUARVL]: Starting native game"), log.indexOf("[QUARVL]: Native game started"));
  EXPECT_GE(log.indexOf("[QUARVL]: Adding screen : MenuScreen"), 0);
  EXPECT_EQ(VTSoundEngine::instance()->getMusicName(), "audio/intro");
  EXPECT_EQ(levelFlag(), 0);

  // Play: the saved game is read and, saved on the map, shows the map.
  int from = static_cast<int>(log.lines.size());
  click(480, 300);
  ASSERT_TRUE(settleOn({"MapScreen"}));
  EXPECT_GE(log.indexOf("[QUARVL]: Loading Game", from), 0);
  EXPECT_GE(log.indexOf("[QUARVL]: Loading Map Screen", from), 0);
  EXPECT_GE(log.indexOf("[QUARVL]: Removing screen : MenuScreen", from), 0);
  EXPECT_EQ(levelFlag(), 0);

  // The first stage, then its first level in the popup.
  click(225, 425);
  frames(2);
  from = static_cast<int>(log.lines.size());
  click(480, 343);
  EXPECT_EQ(stack().back(), "LevelLoadingScreen");
  ASSERT_TRUE(settleOn({"LevelScreen", "SlidshowScreen"}));
  EXPECT_LT(log.indexOf("[QUARVL]: Adding screen : LevelLoadingScreen", from),
            log.indexOf("[QUARVL]: Removing screen : MapScreen", from));
  EXPECT_GE(log.indexOf("[QUARVL]: Adding screen : LevelScreen", from), 0);
  // Started from the map, the level is saved at once: the game file says a
  // level runs and the level file holds it.
  EXPECT_EQ(levelFlag(), 1);
  EXPECT_TRUE(hasFile("level.sav.dat"));
  EXPECT_EQ(Game::instance()->gameManager->getCurrentLevelName(), "first");

  // The tutorial's control help closes on a click; then the fighter walks
  // right while the stick is held.
  click(480, 320);
  ASSERT_TRUE(settleOn({"LevelScreen"}));
  ASSERT_NE(hero(), nullptr);
  EXPECT_TRUE(hero()->isFighter());
  float start = hero()->getPosition().x;
  mouse(SDL_MOUSEBUTTONDOWN, 250, 470);  // the right of the on-screen stick
  frames(60);
  mouse(SDL_MOUSEBUTTONUP, 250, 470);
  frames(2);
  EXPECT_GT(hero()->getPosition().x, start + 1.0f);

  // Pause on the pad's pause button: the in-game menu over the frozen level.
  click(910, 50);
  ASSERT_TRUE(settleOn({"LevelScreen", "MenuScreen"}));
  float paused = hero()->getPosition().x;
  float time = Game::instance()->levelManager->getContext()->getTime();
  frames(30);
  EXPECT_EQ(hero()->getPosition().x, paused);
  EXPECT_EQ(Game::instance()->levelManager->getContext()->getTime(), time);

  // A controller's B resumes; its start button pauses again.
  VirtualPad pad;
  ASSERT_TRUE(pad.ok()) << SDL_GetError();
  frames(1);
  padPress(pad, SDL_CONTROLLER_BUTTON_B);
  ASSERT_TRUE(settleOn({"LevelScreen"}));
  padPress(pad, SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(settleOn({"LevelScreen", "MenuScreen"}));
  pad.detach();
  frames(1);

  // Back to the map: through the map loading screen, which saves on the map.
  from = static_cast<int>(log.lines.size());
  click(480, 415);
  ASSERT_TRUE(settleOn({"MapScreen"}));
  EXPECT_LT(log.indexOf("[QUARVL]: Adding screen : MapLoadingScreen", from),
            log.indexOf("[QUARVL]: Loading Map Screen", from));
  EXPECT_GE(log.indexOf("[QUARVL]: Removing screen : LevelScreen", from), 0);
  EXPECT_EQ(Game::instance()->levelManager, nullptr);
  EXPECT_EQ(levelFlag(), 0);
  EXPECT_EQ(VTSoundEngine::instance()->getMusicName(), "audio/intro");

  // Quit, and start again: play goes on from the saved game, on the map.
  app->quit();
  app.reset();
  Game::instance()->destroy();
  ScreenManager::instance()->removeAll();
  launch();
  ASSERT_TRUE(settleOn({"MenuScreen"}));
  click(480, 300);
  ASSERT_TRUE(settleOn({"MapScreen"}));
  EXPECT_EQ(Game::instance()->gameManager->getCurrentStageName(), "tutorial");
  EXPECT_EQ(levelFlag(), 0);
}

TEST_F(GameRunGl, ALevelLeftRunningResumesOnTheNextStart) {
  launch();
  ASSERT_TRUE(settleOn({"MenuScreen"}));
  click(480, 300);
  ASSERT_TRUE(settleOn({"MapScreen"}));
  click(225, 425);
  frames(2);
  click(480, 343);
  ASSERT_TRUE(settleOn({"LevelScreen", "SlidshowScreen"}));
  ASSERT_EQ(levelFlag(), 1);
  app->quit();
  app.reset();
  Game::instance()->destroy();
  ScreenManager::instance()->removeAll();

  LogCapture log;
  launch();
  ASSERT_TRUE(settleOn({"MenuScreen"}));
  click(480, 300);
  ASSERT_TRUE(settleOn({"LevelScreen", "SlidshowScreen"}));
  EXPECT_GE(log.indexOf("[QUARVL]: Adding screen : LevelLoadingScreen"), 0);
  EXPECT_EQ(Game::instance()->gameManager->getCurrentLevelName(), "first");
}
