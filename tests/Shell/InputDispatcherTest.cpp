/*
 * Drives the shared input dispatcher directly and checks two things: the down and was-down pair it
 * keeps for a button, and which registered listener is told of buttons and touches. Recording
 * listeners log what reaches them, and the tests compare those logs with the state read back from
 * the dispatcher. As the dispatcher outlives each test, the fixture resets it before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Shell/InputDispatcher.h"
#include "support/RecordingListener.h"

namespace {

class InputDispatcherTest : public testing::Test {
 protected:
  void SetUp() override { resetInputDispatcher(); }
  void TearDown() override { resetInputDispatcher(); }
  // Taken once per test, so a reset has to clear this same instance rather than replace it.
  InputDispatcher* input = InputDispatcher::instance();
};

// In order: button code, pressed, and the state before; {4, true, false} is BUTTON_A going down.
typedef RecordingListener::Button Call;

TEST_F(InputDispatcherTest, ButtonPairsChangeOnlyWhenTheButtonChanges) {
  struct Step {
    bool pressed;
    bool down;
    bool wasDown;
    std::vector<Call> calls;  // what the listener hears at this step
  };
  struct Case {
    const char* what;
    bool enabled;
    bool listening;
    std::vector<Step> steps;
  };
  // The repeated press must leave was-down false: copying down into was-down on each call would
  // give true, true at the second step.
  const std::vector<Step> pressTwiceThenRelease = {
      {true, true, false, {{4, true, false}}},
      {true, true, false, {}},  // no change: nothing stored, nobody told
      {false, false, true, {{4, false, true}}},
      {false, false, true, {}},
      {true, true, false, {{4, true, false}}},
  };
  std::vector<Step> silent = pressTwiceThenRelease;
  // Only the expected calls go; the expected pairs stay, because the state follows the button even
  // with no listener or while disabled.
  for (Step& step : silent) step.calls.clear();
  const std::vector<Case> cases = {
      {"with a listener", true, true, pressTwiceThenRelease},
      {"with no listener", true, false, silent},
      {"while disabled", false, true, silent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before ends with the button down, so without this the first press would be no
    // change.
    resetInputDispatcher();
    RecordingListener listener(c.listening);
    input->setEnabled(c.enabled);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      listener.buttons.clear();
      input->setButton(BUTTON_A, c.steps[i].pressed);
      EXPECT_EQ(input->isDown(BUTTON_A), c.steps[i].down);
      EXPECT_EQ(input->wasDown(BUTTON_A), c.steps[i].wasDown);
      EXPECT_EQ(listener.buttons, c.steps[i].calls);
    }
    // The other codes are untouched.
    EXPECT_FALSE(input->isDown(BUTTON_B) || input->wasDown(BUTTON_B));
  }
}

TEST_F(InputDispatcherTest, PressedAndReleasedHoldUntilTheNextChange) {
  input->setButton(BUTTON_PAUSE, true);
  // Reading does not use the press up, and no passing of frames ages it.
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(input->isPressed(BUTTON_PAUSE));
  input->setButton(BUTTON_PAUSE, false);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_TRUE(input->isReleased(BUTTON_PAUSE));
    EXPECT_FALSE(input->isPressed(BUTTON_PAUSE));
  }
  // A screen's exit clears the pairs: the release is not seen again, and a
  // held button reads as not pressed until it changes.
  input->setButton(BUTTON_X, true);
  input->clearButtons();
  EXPECT_FALSE(input->isReleased(BUTTON_PAUSE));
  EXPECT_FALSE(input->isPressed(BUTTON_X));
  input->setButton(BUTTON_X, true);
  EXPECT_TRUE(input->isPressed(BUTTON_X));
}

TEST_F(InputDispatcherTest, CodesOutsideTheTableAreIgnored) {
  RecordingListener listener;
  input->setButton(-1, true);
  // The first code past the end of the table, as -1 is the last before its start.
  input->setButton(BUTTON_COUNT, true);
  input->setButton(1000, true);
  EXPECT_TRUE(listener.buttons.empty());
  EXPECT_FALSE(input->isDown(-1));
  EXPECT_FALSE(input->isDown(BUTTON_COUNT));
}

TEST_F(InputDispatcherTest, OnlyTheLastRegisteredListenerHearsAndRegisteringResetsTheOthers) {
  RecordingListener a;
  // Passing false keeps a listener off the stack until the test pushes it; a registers itself on
  // construction.
  RecordingListener b(false);
  RecordingListener c(false);
  EXPECT_EQ(a.resets, 0);
  input->pushListener(&b);
  EXPECT_EQ(a.resets, 1);
  EXPECT_EQ(b.resets, 0);
  input->pushListener(&c);
  EXPECT_EQ(a.resets, 2);  // every registered listener, oldest first
  EXPECT_EQ(b.resets, 1);

  const TouchList touches = {TouchPoint(Vector2D(10, 20), true)};
  input->dispatchTouches(touches);
  input->setButton(BUTTON_B, true);
  EXPECT_TRUE(a.touches.empty() && b.touches.empty());
  ASSERT_EQ(c.touches.size(), 1u);
  EXPECT_EQ(c.touches[0][0].position, Vector2D(10, 20));
  EXPECT_EQ(c.buttons.size(), 1u);

  // Removing the last gives the input back without a word to anyone.
  input->removeListener(&c);
  // The finger sent to c is still down, and b hears no touches until it lifts; the empty list is
  // that lift, and is itself delivered.
  input->dispatchTouches(TouchList());
  EXPECT_EQ(b.touches.size(), 1u);
  EXPECT_TRUE(b.touches[0].empty());
  EXPECT_EQ(b.resets, 1);

  // Pushed twice and removed once is gone entirely.
  input->pushListener(&c);
  input->pushListener(&c);
  input->removeListener(&c);
  input->dispatchTouches(touches);
  EXPECT_EQ(b.touches.size(), 2u);
  EXPECT_EQ(c.touches.size(), 1u);
  input->removeListener(&b);
}

TEST_F(InputDispatcherTest, DisabledDispatcherDropsTouchesAndEmptyStackHasNoReceiver) {
  input->dispatchTouches({TouchPoint(Vector2D(1, 1), true)});  // nobody: nothing happens
  // Lifts the finger before the listener registers, as touches already down at that moment would
  // be kept from it.
  input->dispatchTouches({TouchPoint(Vector2D(1, 1), false)});
  RecordingListener listener;
  input->setEnabled(false);
  input->dispatchTouches({TouchPoint(Vector2D(1, 1), true)});
  EXPECT_TRUE(listener.touches.empty());
  input->setEnabled(true);
  input->dispatchTouches({TouchPoint(Vector2D(1, 1), true)});
  // One, not two: the touch sent while disabled was dropped, not held back for later.
  EXPECT_EQ(listener.touches.size(), 1u);
}

// A listener that leaves the stack when told it lost the input, as a popup
// closing itself might; the dispatcher must not trip over its own list.
class LeavingListener : public RecordingListener {
 public:
  LeavingListener() : RecordingListener(false) {}
  void resetInput() override {
    RecordingListener::resetInput();
    InputDispatcher::instance()->removeListener(this);
  }
};

TEST_F(InputDispatcherTest, AListenerMayRemoveItselfWhileBeingReset) {
  RecordingListener other(false);
  LeavingListener first;
  input->pushListener(&first);
  input->pushListener(&other);
  // The one reset comes from pushing other; a listener's own push does not reset it.
  EXPECT_EQ(first.resets, 1);
  ASSERT_EQ(input->getListeners().size(), 1u);
  EXPECT_EQ(input->getListeners()[0], &other);
}

}  // namespace
