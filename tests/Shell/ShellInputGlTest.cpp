// The shell's frame loop hands SDL's pointer and controller events to the
// input dispatcher: the wiring from the window to the game, end to end.
#include <SDL.h>
#include <gtest/gtest.h>

#include "Shell/Game.h"
#include "Shell/InputDispatcher.h"
#include "Shell/ResourcePaths.h"
#include "Shell/SDL/GameViewController.h"
#include "Shell/ScreenManager.h"
#include "support/LogCapture.h"
#include "support/RecordingListener.h"
#include "support/TempDir.h"
#include "support/VirtualPad.h"

TEST(ShellInputGl, TheFrameLoopDeliversTouchesAndControllerButtons) {
  TempDir documents;
  ScreenManager::instance()->removeAll();
  resetInputDispatcher();
  ResourcePaths::instance()->setBundlePath(QUARVL_SOURCE_DIR "/content");
  ResourcePaths::instance()->setDocumentsPath(documents.path());
  // The offscreen window never has the focus, and SDL drops a controller's
  // buttons while no window of the program has it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0);
  ShellOptions options;
  options.profile = *findDeviceProfile("iphone");
  {
    GameViewController controller(options);
    ASSERT_TRUE(controller.viewDidLoad());
    LogCapture log;
    controller.viewDidAppear();
    controller.setPaced(false);
    RecordingListener listener;

    SDL_Event press;
    SDL_zero(press);
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 50;
    SDL_PushEvent(&press);
    ASSERT_TRUE(controller.runFrame());
    ASSERT_EQ(listener.touches.size(), 1u);
    ASSERT_EQ(listener.touches[0].size(), 1u);
    EXPECT_EQ(listener.touches[0][0].position, Vector2D(100, 50));
    EXPECT_TRUE(listener.touches[0][0].active);

    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    ASSERT_TRUE(controller.runFrame());
    EXPECT_EQ(Game::instance()->controllerType, 12);
    pad.setButton(SDL_CONTROLLER_BUTTON_B, true);
    SDL_GameControllerUpdate();
    ASSERT_TRUE(controller.runFrame());
    EXPECT_TRUE(InputDispatcher::instance()->isPressed(BUTTON_B));
    ASSERT_FALSE(listener.buttons.empty());
    EXPECT_EQ(listener.buttons.back().code, BUTTON_B);

    pad.detach();
    ASSERT_TRUE(controller.runFrame());
    EXPECT_EQ(Game::instance()->controllerType, 0);
    EXPECT_TRUE(log.contains("[QUARVL]: Game CController connected"));
    EXPECT_TRUE(log.contains("[QUARVL]: Game Controller disconnected"));
    Game::instance()->destroy();
  }
  SDL_Quit();
  SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
  resetInputDispatcher();
}
