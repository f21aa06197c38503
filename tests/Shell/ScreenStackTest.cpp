/*
 * Drives the screen stack frame by frame and checks what each screen was told, how it was tinted
 * and when it was deleted. Tests create screens with new and hand them to the shared
 * ScreenManager, which deletes them once they have left. A frame is an update, which moves
 * transitions and removes finished screens, followed by a draw, which records a tint.
 * RecordingScreen keeps these facts, so the tests clear its lists before the stretch they want to
 * judge.
 */
#include <gtest/gtest.h>

#include "Shell/InputDispatcher.h"
#include "Shell/ScreenManager.h"
#include "support/LogCapture.h"
#include "support/RecordingScreen.h"

namespace {

const float DT = 0.05f;  // a quarter of a transition

class ScreenStackTest : public testing::Test {
 protected:
  // The manager outlives each test, so the stack is emptied on both sides: a screen left over
  // would change the facts and sizes seen by the next test.
  void SetUp() override { manager->removeAll(); }
  void TearDown() override { manager->removeAll(); }

  // The update comes first, so a draw shows the position just reached: a new screen's first tint
  // has alpha 63, not 0.
  void frame() {
    manager->update(DT);
    manager->draw(DT);
  }

  ScreenManager* manager = ScreenManager::instance();
};

// The two helpers stand for the two ways of fading: grey dims the colour and stays opaque, white
// keeps the colour and varies the alpha. At 255 they give the same colour.
Color grey(int g) { return makeColor(g, g, g, 255); }
Color white(int alpha) { return makeColor(255, 255, 255, alpha); }

}  // namespace

TEST_F(ScreenStackTest, NewScreenFadesInByAlpha) {
  auto* screen = new RecordingScreen("A");
  manager->addScreen(screen);
  EXPECT_EQ(screen->state, TransitionOn);
  for (int i = 0; i < 5; ++i) frame();
  // Each frame adds a quarter of 255, cut to a whole number: 63.75 gives 63, 127.5 gives 127 and
  // 191.25 gives 191. The fourth frame completes the fade and the fifth shows that it stays there.
  std::vector<Color> expected = {white(63), white(127), white(191), grey(255), grey(255)};
  EXPECT_EQ(screen->tints, expected);
  EXPECT_EQ(screen->state, Active);
  EXPECT_EQ(screen->coverPosition, 0.0f);
}

TEST_F(ScreenStackTest, PopupDarkensTheScreenBelowThenItBrightensAgain) {
  auto* below = new RecordingScreen("Below");
  manager->addScreen(below);
  // Four frames finish the fade-in, so that the tints recorded after the clear come from the cover
  // alone.
  for (int i = 0; i < 4; ++i) frame();
  below->tints.clear();

  auto* popup = new RecordingScreen("Popup", true);
  manager->addScreen(popup);
  // Brightness is 1 - 0.7 * cover: a cover of 0.25 gives 0.825 * 255 = 210, 0.5 gives 165, 0.75
  // gives 121 and 1 gives 76, fractions dropped.
  for (int i = 0; i < 4; ++i) frame();
  // The cover moves at the transition-off rate: 30 % brightness when fully covered.
  EXPECT_EQ(below->tints, (std::vector<Color>{grey(210), grey(165), grey(121), grey(76)}));
  EXPECT_EQ(popup->tints, (std::vector<Color>{white(63), white(127), white(191), grey(255)}));

  // The popup fades out by alpha while the screen below stays darkened.
  below->tints.clear();
  popup->exitScreen();
  popup->tints.clear();
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_EQ(popup->tints, (std::vector<Color>{white(191), white(127), white(63), white(0)}));
  EXPECT_EQ(below->tints, (std::vector<Color>(4, grey(76))));

  // Removed in the next update, which still tells the screen below that a
  // popup lay on it; it brightens from the frame after.
  LogCapture log;
  below->tints.clear();
  // One frame more than a transition: the first still draws the full cover, the other four take it
  // from 1 back to 0.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_TRUE(log.contains("[QUARVL]: Removing screen : Popup"));
  EXPECT_EQ(below->tints,
            (std::vector<Color>{grey(76), grey(121), grey(165), grey(210), grey(255)}));
  EXPECT_EQ(manager->getScreens().size(), 1u);
}

TEST_F(ScreenStackTest, ExitedScreenIsDrawnOnceMoreThenRemoved) {
  // The counter lives outside the screen, because the screen itself must not be read once the
  // manager has deleted it.
  int deleted = 0;
  auto* screen = new RecordingScreen("Leaving", false, &deleted);
  manager->addScreen(screen);
  for (int i = 0; i < 4; ++i) frame();

  // Leaving a screen also lets go of held buttons, so a press made on it does not carry over to
  // the next one.
  InputDispatcher::instance()->setButton(BUTTON_A, true);
  screen->exitScreen();
  EXPECT_FALSE(InputDispatcher::instance()->isDown(BUTTON_A));
  EXPECT_EQ(screen->state, TransitionOff);
  screen->tints.clear();
  for (int i = 0; i < 3; ++i) frame();
  // The fourth frame is split in two to see the state between its halves: the update ends the fade
  // with Exited, and only the draw makes the screen Removable. That guarantees the last, black
  // picture before deletion.
  manager->update(DT);
  EXPECT_EQ(screen->state, Exited);
  manager->draw(DT);
  EXPECT_EQ(screen->state, Removable);
  // A fully faded-out screen that is not a popup is black.
  EXPECT_EQ(screen->tints, (std::vector<Color>{grey(191), grey(127), grey(63), grey(0)}));
  EXPECT_EQ(deleted, 0);

  LogCapture log;
  // Deletion waits for the update after that draw. The content is unloaded before the removal is
  // logged.
  manager->update(DT);
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(manager->getScreens().empty());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"[QUARVL]: Content unloaded for screen: Leaving",
                                                 "[QUARVL]: Removing screen : Leaving"}));
}

TEST_F(ScreenStackTest, ExitIsIgnoredOnceOverAndAScreenAddedTwiceIsDeletedOnce) {
  int deleted = 0;
  auto* screen = new RecordingScreen("Twice", false, &deleted);
  manager->addScreen(screen);
  // Adding the same pointer again must not lead to a second delete, which the counter would show
  // as 2.
  manager->addScreen(screen);
  screen->exitScreen();
  screen->exitScreen();
  EXPECT_EQ(screen->state, TransitionOff);
  for (int i = 0; i < 6; ++i) frame();
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(manager->getScreens().empty());
}

TEST_F(ScreenStackTest, FactsPassedDownTheStack) {
  auto* a = new RecordingScreen("A");
  auto* b = new RecordingScreen("B", true);
  auto* c = new RecordingScreen("C");
  manager->addScreen(a);
  manager->addScreen(b);
  manager->addScreen(c);
  for (int i = 0; i < 4; ++i) frame();
  // C starts to leave after everything has settled, so it is in transition during the single
  // update below. The lists are cleared so that facts[0] belongs to that update.
  c->exitScreen();
  a->facts.clear();
  b->facts.clear();
  c->facts.clear();
  manager->update(DT);
  ASSERT_EQ(c->facts.size(), 1u);
  // Top: nothing above. B: a non-popup in transition above. A: directly under a popup.
  EXPECT_FALSE(c->facts[0].focus);
  EXPECT_FALSE(c->facts[0].covered);
  EXPECT_FALSE(c->facts[0].popupAbove);
  // The focus fact speaks of the screens above: it is false for the top screen and true for those
  // below, where it ends up in otherScreenHasFocus.
  EXPECT_TRUE(b->facts[0].focus);
  EXPECT_TRUE(b->facts[0].covered);
  EXPECT_FALSE(b->facts[0].popupAbove);
  EXPECT_TRUE(a->facts[0].focus);
  EXPECT_TRUE(a->facts[0].covered);
  EXPECT_TRUE(a->facts[0].popupAbove);
  EXPECT_TRUE(a->otherScreenHasFocus);
}

TEST_F(ScreenStackTest, ScreenPushedDuringTheWalkIsDrawnButUpdatedNextFrame) {
  auto* a = new RecordingScreen("A");
  manager->addScreen(a);
  RecordingScreen* pushed = nullptr;
  // This runs inside the manager's update, so the stack grows while it is being walked. The guard
  // keeps the second update from pushing another screen.
  a->onUpdate = [&]() {
    if (!pushed) {
      pushed = new RecordingScreen("Pushed");
      manager->addScreen(pushed);
    }
  };
  manager->update(DT);
  ASSERT_NE(pushed, nullptr);
  EXPECT_TRUE(pushed->facts.empty());
  manager->draw(DT);
  EXPECT_EQ(pushed->draws, 1);
  manager->update(DT);
  EXPECT_EQ(pushed->facts.size(), 1u);
}

TEST_F(ScreenStackTest, ZeroTransitionTimeCompletesInOneUpdate) {
  auto* screen = new RecordingScreen("Quick");
  // Zero and negative times both mean "at once". The step of 0.001 is far too short to finish an
  // ordinary transition, so only that rule can complete these.
  screen->transitionOnTime = 0.0f;
  screen->transitionOffTime = -1.0f;
  manager->addScreen(screen);
  manager->update(0.001f);
  EXPECT_EQ(screen->state, Active);
  EXPECT_EQ(screen->coverPosition, 0.0f);
  screen->exitScreen();
  manager->update(0.001f);
  EXPECT_EQ(screen->state, Exited);
}

TEST_F(ScreenStackTest, FindScreenReturnsTheLowestOfAName) {
  auto* first = new RecordingScreen("Same");
  auto* second = new RecordingScreen("Same");
  manager->addScreen(first);
  manager->addScreen(second);
  EXPECT_EQ(manager->findScreen("Same"), first);
  EXPECT_TRUE(manager->hasScreen("Same"));
  EXPECT_EQ(manager->findScreen("Other"), nullptr);
  // Names are compared with their case: "same" does not find "Same".
  EXPECT_FALSE(manager->hasScreen("same"));
  LogCapture log;
  // Unloading releases the content of both screens but leaves them on the stack.
  manager->unloadAll();
  EXPECT_EQ(first->unloads, 1);
  EXPECT_EQ(second->unloads, 1);
  EXPECT_EQ(manager->getScreens().size(), 2u);
}

TEST_F(ScreenStackTest, ResizeLetterboxesInMultiplesOfSixteen) {
  // The game area has a ratio of 1.5. For 1024x768 the full width fits, and 1024 / 1.5 = 682 goes
  // down to 672, leaving (768 - 672) / 2 = 48 above. For 1920x1080 the height goes down to 1072
  // first, then 1072 * 1.5 = 1608 goes down to 1600. Taking the width from the unrounded 1080
  // would give 1616 instead.
  manager->rectangle = IntRect(0, 0, 960, 640);
  struct Case {
    int w;
    int h;
    IntRect viewport;
  } cases[] = {
      {1024, 768, IntRect(0, 48, 1024, 672)},  // relatively narrower window
      {1920, 1080, IntRect(160, 4, 1600, 1072)},  // relatively wider: bars at the sides
      {960, 640, IntRect(0, 0, 960, 640)},
      {800, 600, IntRect(0, 36, 800, 528)},    // smaller than the game area: still centred
  };
  for (const Case& c : cases) {
    manager->resize(c.w, c.h);
    EXPECT_EQ(manager->viewport, c.viewport) << c.w << "x" << c.h << " gave " << manager->viewport.x
                                             << "," << manager->viewport.y << ","
                                             << manager->viewport.width << ","
                                             << manager->viewport.height;
  }
  // Resizing changes the viewport only; the game area keeps its own units.
  EXPECT_EQ(manager->rectangle, IntRect(0, 0, 960, 640));
}

TEST_F(ScreenStackTest, AddedScreenTakesTheGameArea) {
  manager->rectangle = IntRect(0, 0, 320, 200);
  auto* screen = new RecordingScreen("Sized");
  LogCapture log;
  manager->addScreen(screen);
  EXPECT_EQ(screen->rectangle, IntRect(0, 0, 320, 200));
  EXPECT_EQ(log.lines, std::vector<std::string>{"[QUARVL]: Adding screen : Sized"});
  // Both positions start at 1, fully off and fully covered, and run down to 0 as updates come.
  // Adding a screen does not move them.
  EXPECT_EQ(screen->transitionPosition, 1.0f);
  EXPECT_EQ(screen->coverPosition, 1.0f);
}
