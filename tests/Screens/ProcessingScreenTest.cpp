// The busy overlay: input held from its making until it closes, its
// time-out in active time, the turning picture and the event it waits for.
#include <gtest/gtest.h>

#include <cmath>

#include "Screens/EventSource.h"
#include "Screens/ProcessingScreen.h"
#include "support/RecordingListener.h"
#include "support/ScreenFixture.h"

namespace {

class ProcessingScreenTest : public ScreenFixture {
 protected:
  ProcessingScreen* show(const Vector2D& alignment = Vector2D(0.0f, 0.0f),
                         const char* image = "ui/processing.png", EventSource* source = nullptr,
                         float timeout = 0.0f) {
    auto* overlay = new ProcessingScreen(alignment, image, source, timeout);
    overlay->isPopup = true;
    game->pushScreen(overlay);
    return overlay;
  }
  // Frames of a quarter second (sums without rounding).
  void quarters(int n) {
    for (int i = 0; i < n; ++i) {
      game->update(0.25f);
      game->draw(0.25f);
    }
  }
  static bool inputOn() { return InputDispatcher::instance()->isEnabled(); }
};

class RecordingSource : public EventSource {
 public:
  void addListener(EventListener* listener) override { listeners.push_back(listener); }
  void detach(EventListener* listener) override { detached.push_back(listener); }
  std::vector<EventListener*> listeners;
  std::vector<EventListener*> detached;
};

}  // namespace

TEST_F(ProcessingScreenTest, NoListenerHearsAnythingUntilTheOverlayCloses) {
  game->showMap(false);
  settle();
  RecordingListener listener;
  ProcessingScreen* overlay = show();
  EXPECT_FALSE(inputOn());
  tap(100, 100);
  press(BUTTON_A);
  frames(30);
  EXPECT_TRUE(listener.touches.empty());
  EXPECT_TRUE(listener.buttons.empty());

  overlay->close();
  EXPECT_TRUE(inputOn());  // at once, before the fade-out ends
  EXPECT_EQ(overlay->state, TransitionOff);
  press(BUTTON_A);
  tap(100, 100);
  EXPECT_EQ(listener.buttons.size(), 2u);
  EXPECT_EQ(listener.touches.size(), 2u);
}

TEST_F(ProcessingScreenTest, InputComesBackWhenTheLastOverlayLetsGo) {
  ProcessingScreen* first = show();
  ProcessingScreen* second = show(Vector2D(0.0f, 0.0f), "");
  EXPECT_EQ(ProcessingScreen::inputHolders(), 2);
  first->close();
  first->close();
  EXPECT_FALSE(inputOn());
  second->eventOccurred();
  EXPECT_TRUE(inputOn());

  // An overlay deleted without closing gives the input back too.
  show();
  EXPECT_FALSE(inputOn());
  ScreenManager::instance()->removeAll();
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(ProcessingScreen::inputHolders(), 0);
}

TEST_F(ProcessingScreenTest, TheTimeOutCountsOnlyActiveTimeWithTheFocus) {
  ProcessingScreen* overlay = show(Vector2D(0.0f, 0.0f), "ui/processing.png", nullptr, 1.0f);
  quarters(1);  // the fade-in
  ASSERT_EQ(overlay->state, Active);
  EXPECT_EQ(overlay->elapsed, 0.0f);
  quarters(2);
  game->showMessage("on top");
  quarters(8);  // the message has the focus
  EXPECT_EQ(overlay->elapsed, 0.5f);
  ScreenManager::instance()->getScreens().back()->exitScreen();
  // It leaves in the first frame past the time-out.
  float before = overlay->elapsed;
  for (int i = 0; i < 10 && overlay->state == Active; ++i) {
    before = overlay->elapsed;
    quarters(1);
  }
  EXPECT_EQ(before, 1.0f);
  EXPECT_EQ(overlay->elapsed, 1.25f);
  EXPECT_NE(overlay->state, Active);  // fading out (a quarter second is past the fade)
  ASSERT_TRUE(ScreenManager::instance()->hasScreen("ProcessingScreen"));
  // After a time-out the input comes back with the overlay's removal. A
  // button pressed in the meantime reached nobody, nor does its release.
  EXPECT_FALSE(inputOn());
  RecordingListener listener;
  InputDispatcher::instance()->setButton(BUTTON_X, true);
  quarters(2);
  EXPECT_FALSE(ScreenManager::instance()->hasScreen("ProcessingScreen"));
  EXPECT_TRUE(inputOn());
  InputDispatcher::instance()->setButton(BUTTON_X, false);
  press(BUTTON_A);
  EXPECT_EQ(listener.buttons, (std::vector<RecordingListener::Button>{{BUTTON_A, true, false},
                                                                      {BUTTON_A, false, true}}));

  // Without a time-out it waits.
  overlay = show();
  quarters(400);
  EXPECT_EQ(overlay->state, Active);
}

TEST_F(ProcessingScreenTest, ThePictureTurnsOnceAndStepsThroughItsFramesEveryTwoSeconds) {
  ProcessingScreen* overlay = show(Vector2D(0.5f, 0.5f));
  // A 96-pixel picture centred by its frame: its top left is 48 from the centre.
  EXPECT_EQ(overlay->position, Vector2D(-48.0f, -48.0f));
  quarters(4);  // the tween runs during the fade-in too
  EXPECT_NEAR(overlay->angle, M_PI, 1e-4);
  EXPECT_NEAR(overlay->frame, 1.5f, 1e-4);  // four frames: half way to the last
  quarters(3);
  EXPECT_NEAR(overlay->angle, 1.75 * M_PI, 1e-4);
  quarters(1);
  EXPECT_NEAR(overlay->angle, 0.0, 1e-4);  // the next turn

  EXPECT_EQ(show()->position, Vector2D(0.0f, 0.0f));
  ProcessingScreen* blank = show(Vector2D(0.5f, 0.5f), "");
  EXPECT_EQ(blank->position, Vector2D(0.5f, 0.5f));
  frames(5);  // draws nothing, and does not fail
  EXPECT_FALSE(inputOn());
}

TEST_F(ProcessingScreenTest, TheAwaitedEventClosesItAndTheSourceForgetsIt) {
  RecordingSource source;
  ProcessingScreen* overlay = show(Vector2D(0.0f, 0.0f), "ui/processing.png", &source);
  ASSERT_EQ(source.listeners.size(), 1u);
  EXPECT_EQ(source.listeners[0], static_cast<EventListener*>(overlay));
  quarters(2);
  source.listeners[0]->eventOccurred();
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(overlay->state, TransitionOff);
  quarters(2);
  EXPECT_FALSE(ScreenManager::instance()->hasScreen("ProcessingScreen"));
  EXPECT_EQ(source.detached, source.listeners);
}
