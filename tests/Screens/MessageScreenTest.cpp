// The message box: what closes it, that it keeps the input until it is
// gone, and how it lays out long texts.
#include <gtest/gtest.h>

#include "GUI/Menu.h"
#include "Graphics/TextWriter.h"
#include "Screens/MenuScreen.h"
#include "Screens/MessageScreen.h"
#include "support/RecordingListener.h"
#include "support/ScreenFixture.h"

namespace {

// Opens message boxes over other screens or an empty stack and checks how they take input, close
// and lay out text. Input goes straight to the dispatcher, so a close shows in the box's state at
// once, while its removal from the stack needs frames for the fade-out. box() looks only at the
// top screen and gives null when that is something else.
class MessageScreenTest : public ScreenFixture {
 protected:
  MessageScreen* box() { return dynamic_cast<MessageScreen*>(top()); }
};

}  // namespace

TEST_F(MessageScreenTest, APressOfABXOrPauseClosesItAndTheOtherButtonsDoNot) {
  struct Case {
    int button;
    bool closes;
  } cases[] = {{BUTTON_A, true},     {BUTTON_B, true},    {BUTTON_X, true},
               {BUTTON_PAUSE, true}, {BUTTON_UP, false},  {BUTTON_DOWN, false},
               {BUTTON_LEFT, false}, {BUTTON_RIGHT, false}, {BUTTON_Y, false},
               {BUTTON_RIGHT_SHOULDER, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ScreenManager::instance()->removeAll();
    game->showMainMenu();
    settle();
    game->showMessage("Three more lives!");
    settle();
    ASSERT_NE(box(), nullptr);
    InputDispatcher::instance()->setButton(c.button, true);
    // Read while the button is still down: the press closes the box, not the release.
    EXPECT_EQ(box()->state == TransitionOff, c.closes);
    InputDispatcher::instance()->setButton(c.button, false);
    frames(30);
    // The release after a close reaches nobody: A does not play on the main menu.
    EXPECT_EQ(stackNames(),
              c.closes ? std::vector<std::string>{"MenuScreen"}
                       : (std::vector<std::string>{"MenuScreen", "MessageScreen"}));
    EXPECT_EQ(find<MenuScreen>("MenuScreen")->getMenu()->result, "");
  }
}

TEST_F(MessageScreenTest, ATapClosesItWhenTheFingerLifts) {
  game->showMessage("Not enough coins");
  settle();
  touch(100, 100, true);
  frames(1);
  EXPECT_EQ(box()->state, Active);
  touch(100, 100, false);
  // No frame runs after the lift, so the touch itself must start the close.
  EXPECT_EQ(box()->state, TransitionOff);
}

TEST_F(MessageScreenTest, AFingerDownWhenItOpensDoesNotCloseIt) {
  // The finger that bought something is still on the screen when the box opens.
  touch(480, 300, true);
  game->showMessage("Your energy is full again.");
  settle();
  // This lift belongs to a touch that began before the box opened, so it must not count as a tap.
  touch(480, 300, false);
  frames(5);
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->state, Active);
  tap(480, 300);
  EXPECT_EQ(box()->state, TransitionOff);
}

TEST_F(MessageScreenTest, ItHoldsTheInputUntilItIsDeleted) {
  // Registered before the box opens, so the box comes ahead of it and can keep the input from it.
  RecordingListener below;
  game->showMessage("The level is skipped.");
  settle();
  EXPECT_EQ(below.resets, 1);
  press(BUTTON_A);
  tap(10, 10);  // while it fades out
  EXPECT_TRUE(below.touches.empty());
  EXPECT_TRUE(below.buttons.empty());
  frames(30);
  EXPECT_TRUE(stackNames().empty());
  tap(10, 10);
  // A tap is two touches, finger down and finger up.
  EXPECT_EQ(below.touches.size(), 2u);
}

TEST_F(MessageScreenTest, TheLaterOfTwoMessagesTakesTheInputFirst) {
  game->showMessage("one");
  game->showMessage("two");
  settle();
  // Both boxes are open, yet one press may close only the upper one.
  press(BUTTON_B);
  frames(30);
  ASSERT_EQ(stackNames(), std::vector<std::string>{"MessageScreen"});
  EXPECT_EQ(box()->text, "one");
  press(BUTTON_B);
  frames(30);
  EXPECT_TRUE(stackNames().empty());
}

TEST_F(MessageScreenTest, LongTextsWrapAtSpacesAndLineFeedsStartNewLines) {
  game->showMessage("short");
  settle();
  MessageScreen* screen = box();
  EXPECT_EQ(screen->lines(), std::vector<std::string>{"short"});
  // The text is changed in place, so lines() has to work from the current text and not from a
  // layout made on opening.
  screen->text = "first line\nsecond";
  EXPECT_EQ(screen->lines(), (std::vector<std::string>{"first line", "second"}));

  std::string text;
  // Numbering makes each word different, so a lost, doubled or swapped one shows in the joined
  // text.
  for (int i = 0; i < 40; ++i) text += (i ? " word" : "word") + std::to_string(i);
  screen->text = text;
  std::vector<std::string> lines = screen->lines();
  ASSERT_GT(lines.size(), 1u);
  TextWriter font("ui/lucida-bold");
  std::string joined;
  for (const std::string& line : lines) {
    // Nine tenths of the screen's width, 864 pixels.
    EXPECT_LE(font.measureText(line).x, 960 * 0.9f) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  // Joining with single spaces restores the text only if each break replaced exactly one space and
  // no word was cut.
  EXPECT_EQ(joined, text);
  frames(1);  // and it draws them
}
