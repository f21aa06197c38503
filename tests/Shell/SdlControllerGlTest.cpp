// Game controllers through SDL's virtual joystick: SDL's own mapping,
// hot-plug and event code run as they do with a real pad. The suite starts
// SDL's video system (offscreen) for the screen-saver switch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Shell/Game.h"
#include "Shell/InputDispatcher.h"
#include "Shell/SDL/SdlControllerInput.h"
#include "support/LogCapture.h"
#include "support/RecordingListener.h"
#include "support/VirtualPad.h"

namespace {

// Connects a virtual pad to a real SdlControllerInput and follows its events to the dispatcher,
// the Game instance and SDL's screen saver. Every change to the pad has to be followed by pump(),
// since nothing reaches the input code until SDL's queue is emptied into it.
class SdlControllerGl : public testing::Test {
 protected:
  void SetUp() override {
    resetInputDispatcher();
    // Video has to be running before the controllers are set up, as the screen-saver switch
    // belongs to it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_TRUE(controllers.setup());
    // Clears what start-up queued, so that a test sees only the events it causes.
    pump();
  }
  void TearDown() override {
    // The pad goes first and its removal is pumped while SDL still runs, so the controller code
    // can handle the disconnection before the subsystems are shut down.
    pad.reset();
    pump();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    Game::instance()->destroy();
    resetInputDispatcher();
  }

  // Delivers SDL's pending events as the frame loop does.
  void pump() {
    // Makes SDL read the pad's state and queue the differences as events; the loop then hands them
    // on until none is left.
    SDL_GameControllerUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) controllers.handleEvent(event);
  }

  void attach() {
    pad.reset(new VirtualPad());
    ASSERT_TRUE(pad->ok()) << SDL_GetError();
    pump();
  }
  // Pumping after each change keeps a press and its release apart. Without an update between them,
  // the pad would look unchanged to SDL.
  void setButton(SDL_GameControllerButton button, bool down) {
    pad->setButton(button, down);
    pump();
  }

  SdlControllerInput controllers;
  std::unique_ptr<VirtualPad> pad;
};

TEST_F(SdlControllerGl, ConnectingAndRemovingAPadWhileRunning) {
  EXPECT_FALSE(controllers.isBound());
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  {
    LogCapture log;
    attach();
    EXPECT_TRUE(controllers.isBound());
    EXPECT_EQ(Game::instance()->controllerType, 12);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    int setUp = log.indexOf("[QUARVL]: Setting up Game Controller");
    EXPECT_GE(setUp, 0);
    // The search starts at the set-up line, so this holds only if the connected line comes after
    // it.
    EXPECT_GT(log.indexOf("[QUARVL]: Game CController connected", setUp), setUp);
  }
  LogCapture log;
  // Only the device is removed here; the pad object stays until TearDown.
  pad->detach();
  pump();
  EXPECT_FALSE(controllers.isBound());
  EXPECT_EQ(Game::instance()->controllerType, 0);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  EXPECT_TRUE(log.contains("[QUARVL]: Game Controller disconnected"));
}

TEST_F(SdlControllerGl, PadButtonsReachTheDispatcherAsTheirCodes) {
  attach();
  InputDispatcher* input = InputDispatcher::instance();
  struct Case {
    SDL_GameControllerButton button;
    int code;
  };
  // The codes are written as numbers, so renumbering the dispatcher's constants fails here. Code 8
  // is absent because pause behaves differently and is checked below.
  const std::vector<Case> cases = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 0},    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 2},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 3},
      {SDL_CONTROLLER_BUTTON_A, 4},          {SDL_CONTROLLER_BUTTON_B, 5},
      {SDL_CONTROLLER_BUTTON_X, 6},          {SDL_CONTROLLER_BUTTON_Y, 7},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    setButton(c.button, true);
    EXPECT_TRUE(input->isPressed(c.code));
    setButton(c.button, false);
    EXPECT_TRUE(input->isReleased(c.code));
  }

  // START is a press and a release of pause at once; its own release adds nothing.
  RecordingListener listener;
  setButton(SDL_CONTROLLER_BUTTON_START, true);
  std::vector<RecordingListener::Button> pause = {{8, true, false}, {8, false, true}};
  EXPECT_EQ(listener.buttons, pause);
  setButton(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_EQ(listener.buttons, pause);

  // Unbound buttons change nothing.
  for (SDL_GameControllerButton b : {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_BACK,
                                     SDL_CONTROLLER_BUTTON_GUIDE}) {
    setButton(b, true);
    setButton(b, false);
  }
  // Still the two pause entries from before: the unbound buttons added none.
  EXPECT_EQ(listener.buttons, pause);
}

TEST_F(SdlControllerGl, TheDpadUpButtonIsLogged) {
  attach();
  // Capturing starts after the pad is attached, which keeps the connection lines out of the exact
  // comparison below.
  LogCapture log;
  setButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  setButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  std::vector<std::string> expected = {
      "[QUARVL]: dpad button: up, value: 1.000000 , pressed, true",
      "[QUARVL]: dpad button: up, value: 0.000000 , pressed, false"};
  EXPECT_EQ(log.lines, expected);
}

}  // namespace
