// The keyboard in place of a controller: which keys give which buttons, held
// keys that repeat, and the pause key that presses and releases at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include "Shell/InputDispatcher.h"
#include "Shell/SDL/SdlKeyboardInput.h"
#include "support/RecordingListener.h"

namespace {

SDL_Event key(SDL_Keycode code, bool down, bool repeat = false) {
  SDL_Event event;
  SDL_zero(event);
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = code;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

}  // namespace

TEST(SdlKeyboardInput, KeysPressAndReleaseTheControllerButtons) {
  resetInputDispatcher();
  RecordingListener listener;
  InputDispatcher* input = InputDispatcher::instance();
  struct Case {
    SDL_Keycode key;
    int button;
  } cases[] = {{SDLK_LEFT, BUTTON_LEFT}, {SDLK_d, BUTTON_RIGHT}, {SDLK_SPACE, BUTTON_A},
               {SDLK_x, BUTTON_B},       {SDLK_c, BUTTON_X},     {SDLK_v, BUTTON_Y},
               {SDLK_TAB, BUTTON_RIGHT_SHOULDER}};
  for (const Case& c : cases) {
    EXPECT_TRUE(SdlKeyboardInput::handleEvent(key(c.key, true)));
    EXPECT_TRUE(input->isPressed(c.button)) << c.button;
    // A held key repeating changes nothing.
    EXPECT_TRUE(SdlKeyboardInput::handleEvent(key(c.key, true, true)));
    EXPECT_TRUE(input->isPressed(c.button));
    EXPECT_TRUE(SdlKeyboardInput::handleEvent(key(c.key, false)));
    EXPECT_TRUE(input->isReleased(c.button)) << c.button;
  }
  EXPECT_EQ(listener.buttons.size(), 2 * sizeof cases / sizeof cases[0]);

  listener.buttons.clear();
  EXPECT_TRUE(SdlKeyboardInput::handleEvent(key(SDLK_ESCAPE, true)));
  EXPECT_TRUE(SdlKeyboardInput::handleEvent(key(SDLK_ESCAPE, false)));
  ASSERT_EQ(listener.buttons.size(), 2u);
  EXPECT_TRUE((listener.buttons[0] == RecordingListener::Button{BUTTON_PAUSE, true, false}));
  EXPECT_TRUE((listener.buttons[1] == RecordingListener::Button{BUTTON_PAUSE, false, true}));

  // Other keys are not the game's.
  EXPECT_FALSE(SdlKeyboardInput::handleEvent(key(SDLK_F5, true)));
  EXPECT_FALSE(SdlKeyboardInput::handleEvent(key(SDLK_F5, false)));
  EXPECT_EQ(listener.buttons.size(), 2u);
  resetInputDispatcher();
}
