/*
 * Feeds hand-made SDL finger, mouse and window events to SdlTouchInput and checks the touch lists
 * the dispatcher's listener receives. Each event that counts as a touch gives one list holding all
 * current touches, in the order they went down, so the tests read the newest list to see the whole
 * state. Finger positions are fractions of the window and mouse positions are window points; both
 * arrive as drawable pixels.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "Shell/SDL/SdlTouchInput.h"
#include "support/RecordingListener.h"

namespace {

// x and y run from 0 to 1 across the window, as SDL gives them. Touch device 1 stands for a real
// touch screen, in contrast to SDL_MOUSE_TOUCHID.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e;
  SDL_zero(e);
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e;
  SDL_zero(e);
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The state is the mask of buttons held during the move; 0 means the mouse only hovers.
SDL_Event mouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.state = state;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

class SdlTouchInputTest : public testing::Test {
 protected:
  void SetUp() override {
    resetInputDispatcher();
    InputDispatcher::instance()->pushListener(&listener);
    // With this size and the scale of 2, a finger at (0.5, 0.5) lands on pixel (0.5 * 480 * 2, 0.5
    // * 320 * 2) = (480, 320).
    input.setWindowSize(480, 320);
  }
  void TearDown() override { resetInputDispatcher(); }

  SdlTouchInput input{2.0f};  // window points to drawable pixels
  RecordingListener listener{false};
};

TEST_F(SdlTouchInputTest, FingersGiveAllTouchesOfTheEventUpToFive) {
  // Fingers 10 to 15 go down at x = 0, 0.1 and so on up to 0.5. The sixth still causes an event,
  // but its list holds only the first five.
  for (int i = 0; i < 6; ++i) input.handleEvent(finger(SDL_FINGERDOWN, 10 + i, 0.1f * i, 0.5f));
  ASSERT_EQ(listener.touches.size(), 6u);
  EXPECT_EQ(listener.touches[4].size(), 5u);
  const TouchList& six = listener.touches[5];
  ASSERT_EQ(six.size(), 5u);  // the sixth finger, last to go down, is left out
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(six[i].position, Vector2D(0.1f * i * 480 * 2, 320)) << i;
    EXPECT_TRUE(six[i].active);
  }

  // A moving finger reports every touch, the others unchanged.
  input.handleEvent(finger(SDL_FINGERMOTION, 11, 0.5f, 0.25f));
  // Finger 11 went down second and so keeps index 1 when it moves: 0.5 * 960 = 480 and 0.25 * 640
  // = 160.
  EXPECT_EQ(listener.touches.back()[1].position, Vector2D(480, 160));
  EXPECT_EQ(listener.touches.back()[0].position, Vector2D(0, 320));

  // A lifted finger is reported once more, inactive, with the others; then it is gone.
  input.handleEvent(finger(SDL_FINGERUP, 10, 0.0f, 0.5f));
  const TouchList& lifted = listener.touches.back();
  // The lifted finger still takes up its place in this list, so the sixth has to wait for the next
  // event.
  ASSERT_EQ(lifted.size(), 5u);
  EXPECT_FALSE(lifted[0].active);
  EXPECT_TRUE(lifted[1].active);
  input.handleEvent(finger(SDL_FINGERMOTION, 11, 0.5f, 0.25f));
  ASSERT_EQ(listener.touches.back().size(), 5u);  // the sixth finger moves up into view
  // Finger 11 has moved from index 1 to index 0, as finger 10 is gone.
  EXPECT_EQ(listener.touches.back()[0].position, Vector2D(480, 160));
  EXPECT_EQ(listener.touches.back()[4].position, Vector2D(0.5f * 480 * 2, 320));
}

TEST_F(SdlTouchInputTest, TheLeftMouseButtonIsOneFinger) {
  input.handleEvent(mouseMotion(10, 10, 0));  // hovering is no touch
  EXPECT_TRUE(listener.touches.empty());
  input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  input.handleEvent(mouseMotion(110, 60, SDL_BUTTON_LMASK));
  // The drag goes on outside the window, and the position reported stays positive: y = -5 arrives
  // as 10.
  input.handleEvent(mouseMotion(120, -5, SDL_BUTTON_LMASK));  // dragged above the window
  input.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 130, 70));
  struct Expected {
    Vector2D position;
    bool active;
  };
  // Mouse points are only multiplied by the scale, not by the window size: (100, 50) becomes (200,
  // 100). The release carries its own position and is the one inactive entry.
  const std::vector<Expected> expected = {{Vector2D(200, 100), true},
                                          {Vector2D(220, 120), true},
                                          {Vector2D(240, 10), true},
                                          {Vector2D(260, 140), false}};
  ASSERT_EQ(listener.touches.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(listener.touches[i].size(), 1u);
    EXPECT_EQ(listener.touches[i][0].position, expected[i].position) << i;
    EXPECT_EQ(listener.touches[i][0].active, expected[i].active) << i;
  }
  // Other buttons, and the mouse events SDL makes up from touches, are no touches.
  input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT));
  // SDL can report one action both as a touch and as a mouse event, marking the made-up one by its
  // device id. Taking both would count it twice, so the made-up event is dropped in either
  // direction.
  input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
  SDL_Event fromMouse = finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
  input.handleEvent(fromMouse);
  EXPECT_EQ(listener.touches.size(), expected.size());
}

TEST_F(SdlTouchInputTest, LosingTheWindowEndsEveryTouch) {
  // One touch of each kind is down, so that losing the focus has to end the mouse touch as well as
  // the finger.
  input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  input.handleEvent(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  SDL_Event lost;
  SDL_zero(lost);
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.handleEvent(lost);
  const TouchList& last = listener.touches.back();
  // Both touches end together in a single list, so the listener gets a release for each one it saw
  // begin.
  ASSERT_EQ(last.size(), 2u);
  EXPECT_FALSE(last[0].active);
  EXPECT_FALSE(last[1].active);
  // Nothing is left: the next touch comes alone.
  input.handleEvent(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
  EXPECT_EQ(listener.touches.back().size(), 1u);
}

}  // namespace
