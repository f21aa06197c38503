// A listener hears only input that began while it had it: the release of a
// button held when the receiver changed and touches already down then are
// kept from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Shell/InputDispatcher.h"

namespace {

class Ear : public InputListener {
 public:
  explicit Ear(std::vector<std::string>& heard, const char* name) : heard(heard), name(name) {}
  void touchUpdate(const TouchList& touches) override {
    heard.push_back(name + " touches " + std::to_string(touches.size()) +
                    (touches.empty() || !touches[0].active ? " up" : " down"));
  }
  void buttonUpdate(int button, bool pressed, bool) override {
    heard.push_back(name + (pressed ? " press " : " release ") + std::to_string(button));
  }
  void resetInput() override {}

 private:
  std::vector<std::string>& heard;
  std::string name;
};

class InputFreshness : public testing::Test {
 protected:
  void SetUp() override {
    input->dispatchTouches(TouchList());
    input->clearButtons();
  }
  void TearDown() override {
    input->removeListener(&level);
    input->removeListener(&menu);
    SetUp();
  }
  void finger(bool down) { input->dispatchTouches({TouchPoint(Vector2D(5, 5), down)}); }

  InputDispatcher* input = InputDispatcher::instance();
  std::vector<std::string> heard;
  Ear level{heard, "level"};
  Ear menu{heard, "menu"};
};

}  // namespace

TEST_F(InputFreshness, ReleaseOfAButtonHeldWhenAListenerRegistersIsKeptFromIt) {
  input->pushListener(&level);
  input->setButton(BUTTON_X, true);  // the level opens a popup while X is held
  input->pushListener(&menu);
  input->setButton(BUTTON_X, false);
  EXPECT_FALSE(input->isDown(BUTTON_X));  // the state itself follows the button
  input->setButton(BUTTON_X, true);
  input->setButton(BUTTON_X, false);
  std::vector<std::string> expected = {"level press 6", "menu press 6", "menu release 6"};
  EXPECT_EQ(heard, expected);
}

TEST_F(InputFreshness, InputGoesBackToTheListenerBelowOnlyForWhatBeginsAfter) {
  input->pushListener(&level);
  input->pushListener(&menu);
  input->setButton(BUTTON_A, true);
  finger(true);
  input->removeListener(&menu);
  input->setButton(BUTTON_A, false);  // pressed for the menu: not the level's
  finger(true);                       // still the menu's finger
  finger(false);                      // the last finger lifts: passed on
  finger(true);
  std::vector<std::string> expected = {"menu press 4", "menu touches 1 down", "level touches 1 up",
                                       "level touches 1 down"};
  EXPECT_EQ(heard, expected);
}

TEST_F(InputFreshness, TouchesDownWhenAListenerRegistersWaitForEveryFingerToLift) {
  input->pushListener(&level);
  finger(true);
  input->pushListener(&menu);
  finger(true);
  input->dispatchTouches({TouchPoint(Vector2D(5, 5), true), TouchPoint(Vector2D(9, 9), false)});
  finger(false);
  finger(true);
  std::vector<std::string> expected = {"level touches 1 down", "menu touches 1 up",
                                       "menu touches 1 down"};
  EXPECT_EQ(heard, expected);
  // A listener registered with nothing down hears everything at once.
  heard.clear();
  finger(false);
  input->removeListener(&menu);
  input->pushListener(&menu);
  finger(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"menu touches 1 up", "menu touches 1 down"}));
}
