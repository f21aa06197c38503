// The item menu: touches (press on an item, act on lifting inside it),
// buttons with and without a hardware controller, the pulse, drawing and
// the listener stack.
#include <gtest/gtest.h>

#include <climits>

#include <memory>

#include "Audio/Sound.h"
#include "GUI/Menu.h"
#include "GUI/MenuButton.h"
#include "GUI/MenuCheckbox.h"
#include "GUI/MenuSlider.h"
#include "support/UiGlFixture.h"

namespace {

// On the 400 x 300 area the menu's origin (alignment 0, 0) is the centre
// (200, 150): item a covers x 100-139, y 100-119, b lies right beside it.
const char* kMenu =
    "\n"
    "button,a,ui/button.png,0,1,-100,-50\n"
    "button,b,ui/button.png,0,1,-60,-50\n"
    "checkbox,box,,0,0,ui/box.png,0,0\n"
    "region,r,50,50,20,20\n";

class MenuGl : public UiGlFixture {
 protected:
  void SetUp() override {
    UiGlFixture::SetUp();
    writeFrames("ui/button.png", 40, 20, 2);
    writeFrames("ui/box.png", 16, 16, 2);
    writeFrames("ui/track.png", 100, 10, 1, 2);
    writeFrames("ui/knob.png", 12, 12, 2, 1, 0.5f, 0.5f);
    writeFrames("ui/back.png", 200, 100);
    content.writePlain("ui/test.mnu", kMenu);
  }
  // Without a text the menu is read from whatever ui/test.mnu holds, which is kMenu until a test
  // writes another. The caller owns the menu, and destroying it gives the input back to the menu
  // registered before it.
  std::unique_ptr<Menu> make(const char* text = nullptr) {
    if (text) content.writePlain("ui/test.mnu", text);
    return std::unique_ptr<Menu>(new Menu(Vector2D(0.0f, 0.0f), "ui/test.mnu", "", {}));
  }
  static std::vector<std::string> pressedNames(const Menu& menu) {
    std::vector<std::string> names;
    for (Menu::Item* item : menu.items) {
      if (item->pressed) names.push_back(item->name);
    }
    return names;
  }
};

// One step of a finger: a second step with down set is a move of the same finger, and down false
// lifts it at x, y.
struct Touch {
  float x, y;
  bool down;
};

}  // namespace

TEST_F(MenuGl, AnItemActsOnlyWhenTheFingerThatPressedItLiftsOnIt) {
  struct Case {
    const char* what;
    std::vector<Touch> steps;
    const char* result;
    std::vector<std::string> pressed;  // after the last step
  } cases[] = {
      {"tap", {{110, 110, true}, {112, 111, false}}, "a", {}},
      {"held", {{110, 110, true}, {130, 115, true}}, "", {"a"}},
      {"slid off onto nothing, then lifted", {{110, 110, true}, {110, 200, true}, {110, 200, false}}, "", {}},
      {"slid onto the next item and lifted there", {{110, 110, true}, {150, 110, true}, {150, 110, false}},
       "", {}},
      {"lifted outside at once", {{110, 110, true}, {300, 280, false}}, "", {}},
      {"went down beside the items", {{10, 10, true}, {10, 10, false}}, "", {}},
      {"slid onto an item from the side", {{90, 110, true}, {110, 110, true}, {110, 110, false}}, "a", {}},
      // After a cancelled press nothing is pressed until the finger lifts.
      {"cancelled, back on", {{110, 110, true}, {110, 200, true}, {110, 110, true}, {110, 110, false}}, "",
       {}},
      {"a region", {{255, 205, true}, {255, 205, false}}, "r", {}},
  };
  // A finger that has pressed nothing yet may still slide onto an item and press it, as from x 90
  // to 110. Once it has pressed a and left it, no item takes the press until it lifts, not even b
  // at x 150.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The "held" case ends with the finger still down, which must not carry over into the next
    // case.
    resetInput();
    auto menu = make();
    for (const Touch& t : c.steps) touch(t.x, t.y, t.down);
    EXPECT_EQ(menu->result, c.result);
    EXPECT_EQ(pressedNames(*menu), c.pressed);
  }
}

TEST_F(MenuGl, DisabledItemsAreNeverHitAndCheckBoxesToggleOnActivation) {
  auto menu = make();
  menu->items[0]->enabled = false;
  tap(110, 110);
  EXPECT_EQ(menu->result, "");
  EXPECT_TRUE(pressedNames(*menu).empty());

  auto* box = dynamic_cast<Menu::Checkbox*>(menu->findItem("box"));
  ASSERT_NE(box, nullptr);
  // The box's 16 x 16 picture starts at the origin, so it covers x 200-215 and y 150-165.
  tap(205, 155);
  EXPECT_EQ(menu->result, "box");
  EXPECT_TRUE(box->checked);
  EXPECT_EQ(menu->lastToggleValue, 1);
  // A result stays until it is cleared or replaced; without this the second tap's "box" could be
  // left over from the first.
  menu->result.clear();
  tap(205, 155);
  EXPECT_EQ(menu->result, "box");
  EXPECT_FALSE(box->checked);
  EXPECT_EQ(menu->lastToggleValue, 0);
}

TEST_F(MenuGl, ButtonsMoveTheSelectionOverEnabledItemsAndActOnRelease) {
  Game::instance()->controllerType = 12;
  auto menu = make();
  menu->items[2]->enabled = false;  // the check box is skipped
  struct Step {
    int button;
    int selected;
    const char* result;
  } steps[] = {
      {BUTTON_DOWN, 1, ""}, {BUTTON_RIGHT, 3, ""}, {BUTTON_DOWN, 0, ""},  // wraps round
      {BUTTON_UP, 3, ""},   {BUTTON_LEFT, 1, ""},  {BUTTON_Y, 1, ""},
      {BUTTON_A, 1, "b"},   {BUTTON_B, 1, "#EXIT"}, {BUTTON_X, 1, "b"},
      {BUTTON_PAUSE, 1, "#EXIT"},
  };
  // The steps share one menu, so each starts from the selection and result the one before left.
  // From 1, right passes the disabled 2 and reaches 3; down then wraps to 0, up goes back to 3 and
  // left passes 2 again to 1. "#EXIT" between the two "b" results shows that X acts by itself.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    press(s.button);
    EXPECT_EQ(menu->selectedIndex, s.selected);
    EXPECT_EQ(menu->result, s.result);
  }
  // A press alone does nothing; the release acts.
  menu->result.clear();
  InputDispatcher::instance()->setButton(BUTTON_A, true);
  EXPECT_EQ(menu->result, "");
  InputDispatcher::instance()->setButton(BUTTON_A, false);
  EXPECT_EQ(menu->result, "b");

  // With a single item the directions do nothing.
  auto single = make("\nregion,only,0,0,1,1\n");
  // The first menu still exists, but the single one was registered last and so gets the button.
  press(BUTTON_DOWN);
  EXPECT_EQ(single->selectedIndex, 0);
}

TEST_F(MenuGl, WithAControllerTheSelectedItemPulsesWithTouchAloneNothingDoes) {
  auto touchMenu = make();
  for (Menu::Item* item : touchMenu->items) EXPECT_EQ(item->alpha, 255.0f);
  touchMenu.reset();

  Game::instance()->controllerType = 12;
  auto menu = make();
  Menu::Item* first = menu->items[0];
  EXPECT_EQ(first->alpha, 0.0f);
  struct Sample {
    float after;  // seconds of updates
    float alpha;
  } samples[] = {{0.1f, 127.5f}, {0.1f, 255.0f}, {0.1f, 127.5f}, {0.1f, 0.0f}, {0.05f, 63.75f}};
  // The updates add up along one pulse: alpha climbs from 0 to 255 in 0.2 seconds and falls back
  // in the same time, 1275 a second. The last 0.05 seconds therefore give 63.75 on the next climb.
  for (const Sample& s : samples) {
    menu->update(s.after);
    EXPECT_NEAR(first->alpha, s.alpha, 1.0f);
  }
  // Losing the selection puts an item back to full alpha at once, and the newly selected one
  // starts its pulse from 0.
  press(BUTTON_DOWN);
  EXPECT_EQ(first->alpha, 255.0f);
  EXPECT_EQ(menu->items[1]->alpha, 0.0f);
  // A disabled item takes no pulse.
  menu->items[3]->enabled = false;
  menu->items[3]->highlight(0.2f);
  EXPECT_EQ(menu->items[3]->alpha, 255.0f);
}

TEST_F(MenuGl, TakingUpTheKeyboardWhileTheMenuShowsStartsThePulseAndATouchEndsIt) {
  Game::instance()->controllerType = 0;
  auto menu = make();
  Menu::Item* first = menu->items[0];
  menu->update(0.1f);
  EXPECT_EQ(first->alpha, 255.0f);
  // The type changes after the menu was made, so update() has to look at it again; the
  // constructor's choice is not enough.
  Game::instance()->controllerType = 20;  // a key
  menu->update(0.1f);
  EXPECT_NEAR(first->alpha, 127.5f, 1.0f);  // half way up the pulse from 0
  Game::instance()->controllerType = 0;  // a touch
  menu->update(0.1f);
  // Two updates tell a stopped pulse from a running one: from 127.5 a running pulse would be at
  // 255 after the first and back at 127.5 after the second.
  menu->update(0.1f);
  EXPECT_EQ(first->alpha, 255.0f);
}

TEST_F(MenuGl, ButtonsKeepToTheScreenMarginWhileTheirHitAreaStays) {
  auto menu = make(
      "\n"
      "button,far,ui/button.png,0,1,-10000,-50\n"
      "button,grey,ui/button.png,0,1,0,0\n");
  auto* grey = dynamic_cast<Menu::Button*>(menu->items[1]);
  grey->text = "AB";
  grey->enabled = false;
  drawBatch([&] { menu->draw(); });
  ASSERT_EQ(quads.size(), 4u);  // two pictures, two glyphs of the label
  EXPECT_EQ(quads[0].left, 2);  // 0.5 % of 400
  EXPECT_EQ(quads[0].top, 100);
  EXPECT_EQ(quads[1].left, 200);  // the second picture, at its own place
  // Its label, under the picture, in grey since the button is disabled.
  EXPECT_GE(quads[2].top, 170);
  EXPECT_EQ(quads[2].color[0], 127);
  EXPECT_EQ(quads[2].color[3], 255);
  // This point is inside the picture as drawn, x 2-41 and y 100-119, but the item's own position
  // is still 10000 pixels left of the origin, so nothing is pressed.
  touch(2 + 5, 105);
  EXPECT_EQ(menu->items[0]->pressed, false);
}

TEST_F(MenuGl, SliderFillsItsTrackUpToItsValue) {
  auto menu = make("\nslider,volume,,0,0,ui/track.png,-50,0,ui/knob.png,0,10\n");
  auto* slider = dynamic_cast<Menu::Slider*>(menu->items[0]);
  ASSERT_NE(slider, nullptr);
  struct Case {
    int min, max, value;
    int fill;   // width of the filled part; -1 for none
    int knobX;  // the knob's centre
  } cases[] = {
      {0, 10, 0, -1, 150}, {0, 10, 5, 50, 200}, {0, 10, 10, 100, 250}, {0, 10, 14, 100, 250},
      {3, 3, 3, -1, 150},  // equal bounds draw an empty track
  };
  // The track starts at x 200 - 50 = 150 and is 100 wide, so 5 of 0 to 10 fills 50 pixels and puts
  // the knob at 200. A value of 14 is drawn as the upper bound. Equal bounds leave a span of 0,
  // which the share of the track cannot be divided by.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->value = c.value;
    drawBatch([&] { menu->draw(); });
    // The knob is the last quad in either case; the filled part comes before it and is left out
    // when its width would be 0.
    ASSERT_EQ(quads.size(), c.fill < 0 ? 1u : 2u);
    if (c.fill >= 0) {
      EXPECT_EQ(quads[0].left, 150);
      EXPECT_EQ(quads[0].right - quads[0].left, c.fill);
    }
    EXPECT_EQ((quads.back().left + quads.back().right) / 2, c.knobX);
  }
}

// The distance between these bounds is 4294967295, which does not fit an int, so neither the span
// nor a step past an end may be computed in int.
TEST_F(MenuGl, SliderBoundsAtTheEndsOfIntStepAndDragWithoutOverflow) {
  auto menu = make("\nslider,volume,,0,0,ui/track.png,-50,0,ui/knob.png,-2147483648,2147483647\n");
  auto* slider = dynamic_cast<Menu::Slider*>(menu->items[0]);
  ASSERT_NE(slider, nullptr);
  EXPECT_FALSE(slider->step(-1));  // already at the lower end
  EXPECT_EQ(slider->value, INT_MIN);
  slider->value = INT_MAX;
  EXPECT_FALSE(slider->step(1));
  EXPECT_EQ(slider->value, INT_MAX);
  // The whole track spans every int: its right end is the top one.
  float right = menu->position.x - 50.0f + 100.0f + 0.5f * Menu::screenSize().x;
  slider->value = 0;
  // Ten pixels past the end still gives the top bound, and the y of 0, well above the track, does
  // not matter. INT_MAX has no exact float: the nearest is 2147483648, one too large for an int.
  EXPECT_TRUE(slider->dragTo(*menu, Vector2D(right + 10.0f, 0.0f)));
  EXPECT_EQ(slider->value, INT_MAX);
  EXPECT_TRUE(slider->dragTo(*menu, Vector2D(-10000.0f, 0.0f)));
  EXPECT_EQ(slider->value, INT_MIN);
}

TEST_F(MenuGl, AlignedBackgroundPlacesTheOrigin) {
  content.writePlain("ui/test.mnu", "ui/back.png\nregion,r,0,0,10,10\n");
  struct Case {
    Vector2D alignment;
    Vector2D origin;
  } cases[] = {
      {Vector2D(0.5f, 0.5f), Vector2D(-100, -50)},  // a centred 200 x 100 panel
      {Vector2D(1.0f, 0.0f), Vector2D(0, -150)},
      {Vector2D(0.0f, 0.0f), Vector2D(0, 0)},       // the screen centre
  };
  // Origins count from the screen centre. An alignment shares out the space the panel leaves free:
  // for x at 1.0, -200 + 1.0 * (400 - 200) = 0, and for y at 0.0, -150. Both at 0 is a case of its
  // own: the same sum would give (-200, -150), but the origin is the centre.
  for (const Case& c : cases) {
    Menu menu(c.alignment, "ui/test.mnu", "", {});
    EXPECT_EQ(menu.position, c.origin);
  }
}

TEST_F(MenuGl, TheLastRegisteredMenuTakesTheInputAndRegisteringClearsTheOthersResult) {
  auto first = make();
  first->result = "waiting";
  auto second = make();
  EXPECT_EQ(first->result, "");
  // Both menus were read from the same file and have a at this point, so the results show which of
  // them got the touch.
  tap(110, 110);
  EXPECT_EQ(second->result, "a");
  EXPECT_EQ(first->result, "");
  second.reset();
  tap(110, 110);
  EXPECT_EQ(first->result, "a");
}

TEST_F(MenuGl, RemovingAnItemKeepsTheSelectionOnAnItemThatIsThere) {
  auto menu = make();
  // Selects r. Removing b before it moves r from index 3 to 2 and the selection follows; removing
  // r itself, then the last item, drops the selection to the new last index, 1.
  menu->setSelected(3);
  EXPECT_TRUE(menu->removeItem("b"));
  EXPECT_EQ(menu->selectedIndex, 2);
  EXPECT_EQ(menu->items[menu->selectedIndex]->name, "r");
  EXPECT_FALSE(menu->removeItem("b"));
  EXPECT_TRUE(menu->removeItem("r"));
  EXPECT_EQ(menu->selectedIndex, 1);
  tap(110, 110);
  EXPECT_EQ(menu->result, "a");
  drawBatch([&] { menu->draw(); });
  EXPECT_EQ(quads.size(), 2u);
}

TEST_F(MenuGl, ActivationPlaysTheSelectSoundAndMovesTheMoveSound) {
  auto menu = make(",audio/select,audio/click\nregion,a,0,0,20,20\nregion,b,20,0,20,20\n");
  ASSERT_NE(menu->selectSound, nullptr);
  ASSERT_NE(menu->moveSound, nullptr);
  touch(205, 155);
  EXPECT_TRUE(menu->selectSound->getSources().empty());  // a press alone is silent
  touch(205, 155, false);
  EXPECT_EQ(menu->selectSound->getSources().size(), 1u);
  menu->setSelected(1);  // a screen's own choice makes no sound
  EXPECT_TRUE(menu->moveSound->getSources().empty());
  // From the last region the selection wraps round to the first, which counts as a move and plays
  // the sound once.
  press(BUTTON_DOWN);
  EXPECT_EQ(menu->moveSound->getSources().size(), 1u);
}
