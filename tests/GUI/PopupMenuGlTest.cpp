// The popup list: its ".ini" file, touches (a row is chosen by lifting on
// it, a touch beside the menu dismisses it), buttons and the layout it draws.
#include <gtest/gtest.h>

#include <memory>

#include "Audio/Sound.h"
#include "GUI/PopupMenu.h"
#include "Graphics/FrameList.h"
#include "support/LogCapture.h"
#include "support/UiGlFixture.h"

namespace {

// Header 100 x 20, rows 100 x 10, footer 100 x 10, centred on the 400 x 300
// area: with three rows the menu covers x 150-249, y 120-179 and row i lies
// at y 140 + 10 i.
class PopupMenuGl : public UiGlFixture {
 protected:
  void SetUp() override {
    UiGlFixture::SetUp();
    writeFrames("ui/header.png", 100, 20);
    writeFrames("ui/footer.png", 100, 10);
    writeFrames("ui/rows.png", 100, 10, 1, 3);
    content.writePlain("ui/popup.ini",
                       "headerImage=ui/header.png\n"
                       "footerImage=ui/footer.png\n"
                       "itemsImage=ui/header.png\n"
                       "  itemsImage=ui/rows.png  \n"  // the later line counts
                       "titleFontName=ui/lucida-bold\n"
                       "itemFontName=ui/lucida-bold\n"
                       "leftMargin=0.1=ignored\n"
                       "switchSound=audio/click\n"
                       "selectSound=audio/select\n"
                       "unknown=whatever\n"
                       "no separator\n");
  }
  std::unique_ptr<PopupMenu> make(int rows = 3) {
    std::unique_ptr<PopupMenu> popup(new PopupMenu(Vector2D(0.0f, 0.0f), "ui/popup.ini"));
    for (int i = 0; i < rows; ++i) {
      PopupMenuItem item;
      item.id = "r" + std::to_string(i);
      item.label = "AB";
      item.frame = i == 1 ? 0 : 1;
      item.enabled = i != 1;
      popup->items.push_back(item);
    }
    return popup;
  }
};

struct Touch {
  float x, y;
  bool down;
};

}  // namespace

TEST_F(PopupMenuGl, IniFileGivesPicturesFontsMarginAndSounds) {
  auto popup = make();
  ASSERT_TRUE(popup->hasPictures());
  EXPECT_EQ(popup->itemsImage->getFrameCount(), 3);
  EXPECT_FLOAT_EQ(popup->leftMargin, 0.1f);
  EXPECT_NE(popup->switchSound, nullptr);
  EXPECT_NE(popup->selectSound, nullptr);
  EXPECT_NE(popup->titleFont, nullptr);
  EXPECT_TRUE(popup->isActive());
  EXPECT_EQ(popup->topLeft(), Vector2D(-50, -30));

  // Without one of its pictures the popup says so, draws nothing and takes no touch.
  content.writePlain("ui/bare.ini", "headerImage=ui/header.png\n");
  LogCapture log;
  PopupMenu bare(Vector2D(0.0f, 0.0f), "ui/bare.ini");
  EXPECT_GE(log.indexOf("[QUARVL]: The popup menu ui/bare.ini lacks a header, footer or row "
                        "picture: it is not shown"),
            0);
  tap(10, 10);
  EXPECT_EQ(bare.result, "");
  drawBatch([&] { bare.draw(); });
  EXPECT_TRUE(quads.empty());
}

TEST_F(PopupMenuGl, RowsAreChosenByLiftingOnThemAndTouchesBesideDismiss) {
  struct Case {
    const char* what;
    std::vector<Touch> steps;
    const char* result;
  } cases[] = {
      {"tap a row", {{200, 145, true}, {201, 146, false}}, "r0"},
      {"tap the last row", {{160, 165, true}, {160, 165, false}}, "r2"},
      {"held", {{200, 145, true}, {220, 148, true}}, ""},
      {"slid onto the next row", {{200, 145, true}, {200, 165, true}, {200, 165, false}}, ""},
      {"slid out of the menu", {{200, 145, true}, {300, 145, true}, {300, 145, false}}, ""},
      {"disabled row", {{200, 155, true}, {200, 155, false}}, ""},
      {"the header", {{200, 125, true}, {200, 125, false}}, ""},
      {"left of it", {{149, 145, true}}, "#EXIT"},
      {"right of the rows", {{250, 145, true}}, "#EXIT"},
      {"above it", {{200, 119, true}}, "#EXIT"},
      {"below the footer", {{200, 180, true}}, "#EXIT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetInput();
    auto popup = make();
    for (const Touch& t : c.steps) touch(t.x, t.y, t.down);
    EXPECT_EQ(popup->result, c.result);
  }
}

TEST_F(PopupMenuGl, PressingARowPlaysTheSelectSoundOnceMovingTheSwitchSound) {
  auto popup = make();
  touch(200, 145);
  touch(205, 146);
  EXPECT_EQ(popup->selectSound->getSources().size(), 1u);
  touch(205, 146, false);
  EXPECT_EQ(popup->selectSound->getSources().size(), 1u);
  EXPECT_EQ(popup->result, "r0");
  popup->resetInput();
  press(BUTTON_DOWN);
  EXPECT_EQ(popup->switchSound->getSources().size(), 1u);
}

TEST_F(PopupMenuGl, APendingResultHoldsOffTouchesUntilResetOrCleared) {
  auto popup = make();
  tap(200, 145);
  ASSERT_EQ(popup->result, "r0");
  EXPECT_TRUE(popup->items[0].pressed);  // the chosen row stays pressed
  tap(200, 165);
  EXPECT_EQ(popup->result, "r0");
  popup->resetInput();
  tap(200, 165);
  EXPECT_EQ(popup->result, "r2");
  popup->clearItems();
  EXPECT_EQ(popup->result, "");
  EXPECT_EQ(popup->touchedIndex, -1);
  EXPECT_TRUE(popup->items.empty());
}

TEST_F(PopupMenuGl, ButtonsWrapTheSelectionAndChooseOnlyEnabledRows) {
  auto popup = make();
  struct Step {
    int button;
    int selected;
    const char* result;
  } steps[] = {
      {BUTTON_UP, 2, ""},     {BUTTON_DOWN, 0, ""},  {BUTTON_RIGHT, 1, ""},
      {BUTTON_A, 1, ""},      // the disabled row
      {BUTTON_LEFT, 0, ""},   {BUTTON_X, 0, "r0"},   {BUTTON_Y, 0, "r0"},
      {BUTTON_B, 0, "#EXIT"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    press(s.button);
    EXPECT_EQ(popup->selected, s.selected);
    EXPECT_EQ(popup->result, s.result);
  }
  // Held buttons do nothing until let go.
  popup->resetInput();
  InputDispatcher::instance()->setButton(BUTTON_DOWN, true);
  EXPECT_EQ(popup->selected, 0);
  InputDispatcher::instance()->setButton(BUTTON_DOWN, false);
  EXPECT_EQ(popup->selected, 1);

  // With no rows the directions and A do nothing and B still dismisses.
  auto empty = make(0);
  press(BUTTON_DOWN);
  press(BUTTON_A);
  EXPECT_EQ(empty->result, "");
  press(BUTTON_PAUSE);
  EXPECT_EQ(empty->result, "#EXIT");
}

TEST_F(PopupMenuGl, DrawsHeaderRowsAndFooterFromItsTopLeft) {
  auto popup = make();
  popup->title = "A";
  popup->setSelected(1);  // the disabled row, drawn in the highlight colour all the same
  popup->items[2].pressed = true;
  drawBatch([&] { popup->draw(); });
  // Header, title glyph, then picture and two label glyphs per row, footer.
  ASSERT_EQ(quads.size(), 1u + 1u + 3u * 3u + 1u);
  EXPECT_EQ(quads[0].left, 150);
  EXPECT_EQ(quads[0].top, 120);
  EXPECT_EQ(quads[1].left, 200 - 6);  // the title centred in the header
  for (int row = 0; row < 3; ++row) {
    const RecordedQuad& picture = quads[2 + row * 3];
    EXPECT_EQ(picture.left, 150);
    EXPECT_EQ(picture.top, 140 + row * 10);
    EXPECT_EQ(quads[3 + row * 3].left, 160);  // indented by 0.1 of the row's width
  }
  const uint8_t yellow[4] = {255, 255, 0, 255};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(quads[6].color[k], yellow[k]);   // the selected row
    EXPECT_EQ(quads[9].color[k], yellow[k]);   // the pressed row
  }
  EXPECT_EQ(quads[3].color[2], 255);  // the first row in white
  EXPECT_EQ(quads.back().top, 170);
}
