/*
 * Checks how the on-screen pad turns touches into buttons and directions, and which quads it wants
 * drawn. The screen size and layout scale give each button a circle, and touchUpdate matches
 * touches against these circles. The stick's directions reach the input dispatcher at once, while
 * the other buttons, and the stick as a button, wait for flushButtons. The pad, the game, the
 * screen manager and the dispatcher are shared instances, so the fixture resets them around each
 * test, and a new layout needs the pad destroyed and made again.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Graphics/Color.h"
#include "Shell/Game.h"
#include "Shell/GamePad.h"
#include "Shell/InputDispatcher.h"
#include "Shell/ScreenManager.h"
#include "support/RecordingListener.h"

namespace {

class GamePadTest : public testing::Test {
 protected:
  void SetUp() override {
    resetInputDispatcher();
    GamePad::destroyInstance();
    layOut(1.0f, 960, 640, true);
  }
  void TearDown() override {
    GamePad::destroyInstance();
    ScreenManager::instance()->rectangle = IntRect();
    setGlobalTint(COLOR_WHITE);
    Game::instance()->destroy();
    resetInputDispatcher();
  }

  // A fresh pad for a screen of that size, at that layout scale.
  GamePad* layOut(float screenScale, int width, int height, bool shops) {
    GamePad::destroyInstance();
    Game* game = Game::instance();
    game->screenScale = screenScale;
    game->contentScale = 1.0f;
    game->shopsEnabled = shops;
    game->controllerType = 0;
    // Has to be set before the pad is made, as the pad can only lay itself out once the screen has
    // a size.
    ScreenManager::instance()->rectangle = IntRect(0, 0, width, height);
    pad = GamePad::instance();
    return pad;
  }

  void touch(float x, float y, bool active = true) {
    pad->touchUpdate({TouchPoint(Vector2D(x, y), active)});
  }
  // The directions the dispatcher holds.
  std::set<int> directions() const {
    std::set<int> held;
    // Relies on the four direction codes being consecutive, with up first and right last.
    for (int code = BUTTON_UP; code <= BUTTON_RIGHT; ++code) {
      if (input->isDown(code)) held.insert(code);
    }
    return held;
  }

  InputDispatcher* input = InputDispatcher::instance();
  GamePad* pad = nullptr;
};

TEST_F(GamePadTest, LaysOutItsButtonsFromTheScreenSize) {
  struct Expected {
    int code;
    Vector2D centre;
    float radius;
    IntRect source;
    IntRect destination;
  };
  // k = 2 (layout scale 1.0) on 960 x 640.
  const std::vector<Expected> large = {
      {BUTTON_STICK, Vector2D(150, 470), 296, IntRect(0, 0, 240, 240), IntRect(30, 350, 240, 240)},
      {BUTTON_A, Vector2D(870, 388), 100, IntRect(240, 142, 142, 142), IntRect(799, 317, 142, 142)},
      {BUTTON_B, Vector2D(798, 558), 100, IntRect(240, 0, 142, 142), IntRect(727, 487, 142, 142)},
      {BUTTON_PAUSE, Vector2D(910, 50), 100, IntRect(), IntRect(910, 50, 0, 0)},
      {BUTTON_X, Vector2D(480, 320), 200, IntRect(), IntRect(480, 320, 0, 0)},
      {BUTTON_Y, Vector2D(60, 20), 320, IntRect(), IntRect(60, 20, 0, 0)},
      {BUTTON_RIGHT_SHOULDER, Vector2D(710, 50), 100, IntRect(), IntRect(710, 50, 0, 0)},
  };
  for (const Expected& e : large) {
    SCOPED_TRACE(e.code);
    const GamePadButton& b = pad->getButton(e.code);
    EXPECT_TRUE(b.enabled);
    EXPECT_EQ(b.centre, e.centre);
    EXPECT_FLOAT_EQ(b.radius, e.radius);
    EXPECT_EQ(b.source, e.source);
    EXPECT_EQ(b.destination, e.destination);
    // A button without a picture has an empty source and a destination of no size at its centre,
    // yet it is enabled and can be touched.
    EXPECT_EQ(b.noImage, e.source == IntRect());
  }
  EXPECT_FLOAT_EQ(pad->getStickMargin(), 10);
  // The directions are no areas of their own: they come from the stick's offset.
  for (int code : {BUTTON_UP, BUTTON_DOWN, BUTTON_LEFT, BUTTON_RIGHT, BUTTON_NONE}) {
    EXPECT_FALSE(pad->getButton(code).enabled) << code;
  }

  // k = 1 on 480 x 320, without shops: odd sizes round toward zero, no shop button.
  layOut(0.5f, 480, 320, false);
  const GamePadButton& stick = pad->getButton(BUTTON_STICK);
  EXPECT_EQ(stick.centre, Vector2D(75, 235));
  EXPECT_EQ(stick.source, IntRect(0, 0, 120, 120));
  const GamePadButton& a = pad->getButton(BUTTON_A);
  EXPECT_EQ(a.source, IntRect(120, 71, 71, 71));
  // Half of 71 is 35.5, cut to 35, so the picture starts at (400, 159). At k = 2 the half is
  // exactly 71, which gives 870 - 71 = 799.
  EXPECT_EQ(a.destination, IntRect(435 - 35, 194 - 35, 71, 71));
  EXPECT_FALSE(pad->getButton(BUTTON_RIGHT_SHOULDER).enabled);
}

TEST_F(GamePadTest, WaitsForTheScreenBeforeLayingOut) {
  GamePad::destroyInstance();
  ScreenManager::instance()->rectangle = IntRect();
  pad = GamePad::instance();
  EXPECT_FALSE(pad->getButton(BUTTON_A).enabled);
  ScreenManager::instance()->rectangle = IntRect(0, 0, 960, 640);
  touch(870, 388);  // the first use once the screen is there lays it out
  EXPECT_EQ(pad->getButton(BUTTON_A).centre, Vector2D(870, 388));
  EXPECT_TRUE(pad->getButton(BUTTON_A).down);
}

// The touch circle is wider than the picture: A reaches 100 from its centre, so x = 970 still
// counts and 971 does not, while its picture ends at 941. The stick's reach is its radius of 296
// plus the margin of 10.
TEST_F(GamePadTest, TouchesReachTheirCirclesInclusively) {
  struct Case {
    const char* what;
    Vector2D at;
    int code;
    bool down;
  };
  const std::vector<Case> cases = {
      {"A on its circle", Vector2D(970, 388), BUTTON_A, true},
      {"A just outside", Vector2D(971, 388), BUTTON_A, false},
      {"stick on radius plus margin", Vector2D(150 + 306, 470), BUTTON_STICK, true},
      {"stick beyond it", Vector2D(150 + 307, 470), BUTTON_STICK, false},
      {"pause corner", Vector2D(950, 10), BUTTON_PAUSE, true},
      {"action in the middle", Vector2D(500, 300), BUTTON_X, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    touch(c.at.x, c.at.y);
    pad->flushButtons();
    EXPECT_EQ(input->isDown(c.code), c.down);
    // This point lies outside A's circle, and so does the next row's touch, yet A must be up by
    // then: a button is let go when no touch is left in its circle, not only when a touch ends
    // there.
    touch(0, 640, false);  // let go somewhere neutral
    pad->flushButtons();
  }
}

TEST_F(GamePadTest, TheStickSendsItsDirectionsAtOnce) {
  const float R = 306;
  struct Case {
    const char* what;
    Vector2D offset;
    std::set<int> held;
  };
  // The dead zone holds for each axis by itself: (30, -30) is about 42 from the centre, or 0.14 of
  // R, and still sends nothing, because each part is only 0.098. 31 / 306 is 0.101 and sends
  // right. Y grows downward, so a positive y offset is down.
  const std::vector<Case> cases = {
      {"centre", Vector2D(0, 0), {}},
      {"inside the dead zone", Vector2D(30, -30), {}},  // 30 / 306 is below 0.1
      {"just right of it", Vector2D(31, 0), {BUTTON_RIGHT}},
      {"left and below", Vector2D(-0.5f * R, 0.5f * R), {BUTTON_LEFT, BUTTON_DOWN}},
      {"above", Vector2D(0, -0.5f * R), {BUTTON_UP}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    touch(150 + c.offset.x, 470 + c.offset.y);
    EXPECT_EQ(directions(), c.held);  // no flush needed
    EXPECT_FALSE(input->isDown(BUTTON_STICK));  // the stick itself waits for the flush
  }
  // The last row's touch is still on the stick, so this flush delivers its press.
  pad->flushButtons();
  EXPECT_TRUE(input->isDown(BUTTON_STICK));
  touch(150, 470, false);
  EXPECT_TRUE(directions().empty());
}

TEST_F(GamePadTest, SlidingTheStickAcrossReleasesBeforeItPresses) {
  RecordingListener listener;
  // 100 / 306 is about 0.33, well past the dead zone on either side. With the release sent first,
  // a listener never sees left and right held together.
  touch(150 + 100, 470);
  touch(150 - 100, 470);
  std::vector<RecordingListener::Button> expected = {{BUTTON_RIGHT, true, false},
                                                     {BUTTON_RIGHT, false, true},
                                                     {BUTTON_LEFT, true, false}};
  EXPECT_EQ(listener.buttons, expected);
  EXPECT_EQ(directions(), std::set<int>{BUTTON_LEFT});
}

TEST_F(GamePadTest, OtherButtonsReachTheGameOnlyAtTheFlush) {
  // A press and a release between two flushes is never seen.
  RecordingListener listener;
  touch(870, 388);
  touch(870, 388, false);
  pad->flushButtons();
  EXPECT_TRUE(listener.buttons.empty());

  // A press is seen at the flush, and the ended touch releases at the next one.
  touch(870, 388);
  EXPECT_FALSE(input->isDown(BUTTON_A));
  pad->flushButtons();
  EXPECT_TRUE(input->isPressed(BUTTON_A));
  touch(870, 388, false);
  // The touch has ended, but the dispatcher keeps the button down until the flush.
  EXPECT_TRUE(input->isDown(BUTTON_A));
  pad->flushButtons();
  EXPECT_TRUE(input->isReleased(BUTTON_A));

  // Only the first touch in an area counts, even when it has ended.
  pad->touchUpdate({TouchPoint(Vector2D(870, 388), false), TouchPoint(Vector2D(875, 390), true)});
  pad->flushButtons();
  EXPECT_FALSE(input->isDown(BUTTON_A));
}

TEST_F(GamePadTest, OneTouchCanHoldTheSwitchAreaAndTheStick) {
  // From Y's centre (60, 20) the touch is about 306 away, within 320. From the stick's centre
  // (150, 470) it is (-30, -150): 150 / 306 is 0.49 and sends up, while 30 / 306 is in the dead
  // zone, so left is not sent.
  touch(120, 320);  // inside Y's large top-left area and the stick's
  pad->flushButtons();
  EXPECT_TRUE(input->isDown(BUTTON_Y));
  EXPECT_TRUE(input->isDown(BUTTON_STICK));
  EXPECT_EQ(directions(), std::set<int>{BUTTON_UP});
}

TEST_F(GamePadTest, DrawsABAndTheStickUnlessAControllerIsInUse) {
  // A half transparent tint, since with plain white a pad that ignored the tint would pass as
  // well.
  setGlobalTint(makeColor(255, 255, 255, 128));
  touch(870, 388);  // A held
  std::vector<GamePad::Quad> quads = pad->quadsToDraw();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].source, pad->getButton(BUTTON_A).source);
  EXPECT_EQ(quads[0].destination, IntRect(799, 317, 142, 142));
  EXPECT_EQ(quads[1].source, pad->getButton(BUTTON_B).source);
  EXPECT_EQ(quads[2].source, pad->getButton(BUTTON_STICK).source);
  // A is opaque and B has an alpha of 180, each times the tint. No flush has run, so the held look
  // follows the touch and not the dispatcher.
  EXPECT_EQ(quads[0].color, multiplyColors(makeColor(255, 255, 255, 255), getGlobalTint()));
  EXPECT_EQ(quads[1].color, multiplyColors(makeColor(255, 255, 255, 180), getGlobalTint()));

  // With a hardware pad nothing is drawn, but touches still work.
  Game::instance()->controllerType = 12;
  EXPECT_TRUE(pad->quadsToDraw().empty());
  touch(798, 558);
  pad->flushButtons();
  EXPECT_TRUE(input->isDown(BUTTON_B));
}

}  // namespace
