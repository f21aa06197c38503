// Reading ".mnu" files: the header, every item kind, the fields each kind
// reads, the scale, the centring marker and the lines that are skipped.
#include <gtest/gtest.h>

#include "GUI/Menu.h"
#include "GUI/MenuButton.h"
#include "GUI/MenuCheckbox.h"
#include "GUI/MenuSlider.h"
#include "Graphics/FrameList.h"
#include "support/LogCapture.h"
#include "support/UiGlFixture.h"

namespace {

class MenuFileGl : public UiGlFixture {
 protected:
  void SetUp() override {
    UiGlFixture::SetUp();
    writeFrames("ui/back.png", 200, 100);       // a popup background, anchor (0, 0)
    writeFrames("ui/button.png", 40, 20, 2);    // normal and pressed
    writeFrames("ui/box.png", 16, 16, 2);
    writeFrames("ui/track.png", 100, 10);
    writeFrames("ui/knob.png", 12, 12, 1, 1, 0.5f, 0.5f);
  }
  Menu* read(const std::string& text, const std::set<std::string>& leaveOut = {}) {
    content.writePlain("ui/test.mnu", text);
    return new Menu(Vector2D(0.0f, 0.0f), "ui/test.mnu", "", leaveOut);
  }
};

}  // namespace

TEST_F(MenuFileGl, EveryKindFromItsFieldsWithPositionsTimesTheLayoutScale) {
  setScreenScale(2.0f);
  LogCapture log;
  std::unique_ptr<Menu> menu(read(
      "ui/back.png\n"
      "button,play,ui/button.png,0,1,10,20,3.5\n"
      "region,hidden,5,6,70,80\r\n"  // a carriage return goes with the trimming
      "  checkbox,music,ignored,999,999,ui/box.png,30,40  \n"
      "slider,volume,,1,2,ui/track.png,3,4,ui/knob.png,0,10\n"
      "# a comment line\n"
      "\n"
      "picture,unknown,kind,of,item,here,7\n"
      "button, spaced,ui/button.png,-1,-1,0,0\n"
      "button,short,ui/button.png,0,1,10\n"
      "checkbox,short,x,1,2,ui/box.png,30\n"
      "slider,short,,1,2,ui/track.png,3,4,ui/knob.png,0\n"
      "region,tiny,1,2,3\n"));
  ASSERT_EQ(menu->items.size(), 5u);

  auto* button = dynamic_cast<Menu::Button*>(menu->items[0]);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->kind, Menu::KindButton);
  EXPECT_EQ(button->name, "play");
  EXPECT_EQ(button->position, Vector2D(20, 40));
  EXPECT_EQ(button->size, Vector2D(80, 40));  // the picture's frame in screen pixels
  EXPECT_EQ(button->normalFrame, 0);
  EXPECT_EQ(button->pressedFrame, 1);
  EXPECT_FLOAT_EQ(button->extraValue, 3.5f);
  EXPECT_EQ(button->text, "");

  Menu::Item* region = menu->items[1];
  EXPECT_EQ(region->kind, Menu::KindRegion);
  EXPECT_EQ(region->name, "hidden");
  EXPECT_EQ(region->position, Vector2D(10, 12));
  EXPECT_EQ(region->size, Vector2D(140, 160));

  auto* box = dynamic_cast<Menu::Checkbox*>(menu->items[2]);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->name, "music");
  EXPECT_EQ(box->position, Vector2D(60, 80));  // fields 6 and 7; 3 and 4 are not used
  EXPECT_EQ(box->drawPosition, box->position);
  EXPECT_EQ(box->size, Vector2D(32, 32));
  EXPECT_FALSE(box->checked);

  auto* slider = dynamic_cast<Menu::Slider*>(menu->items[3]);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->position, Vector2D(2, 4));
  EXPECT_EQ(slider->trackPosition, Vector2D(6, 8));
  EXPECT_EQ(slider->size, Vector2D(200, 20));
  EXPECT_EQ(slider->minValue, 0);
  EXPECT_EQ(slider->maxValue, 10);

  // A blank after a comma belongs to the name; -1 centres within the background.
  auto* centred = dynamic_cast<Menu::Button*>(menu->items[4]);
  ASSERT_NE(centred, nullptr);
  EXPECT_EQ(centred->name, " spaced");
  EXPECT_EQ(centred->normalFrame, -1);
  EXPECT_EQ(menu->findItem("spaced"), nullptr);

  // Lines too short for their kind are reported, not read past their end.
  EXPECT_GE(log.indexOf("[QUARVL]: Skipped line 10 of ui/test.mnu: a button needs 7 fields, the line has 6"), 0);
  EXPECT_GE(log.indexOf("[QUARVL]: Skipped line 11 of ui/test.mnu: a checkbox needs 8 fields, the line has 7"), 0);
  EXPECT_GE(log.indexOf("[QUARVL]: Skipped line 12 of ui/test.mnu: a slider needs 11 fields, the line has 10"), 0);
}

TEST_F(MenuFileGl, HeaderGivesTheBackgroundAndTheSoundsItHas) {
  struct Case {
    const char* header;
    bool background;
    bool selectSound;
    bool moveSound;
  } cases[] = {
      {"", false, false, false},
      {"ui/back.png", true, false, false},
      {"ui/back.png,audio/select,audio/click", true, true, true},
      {",,audio/click", false, false, true},  // an empty field is no sound
      {"ui/back.png,audio/select", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    std::unique_ptr<Menu> menu(read(std::string(c.header) + "\nregion,r,0,0,1,1\n"));
    EXPECT_EQ(menu->background != nullptr, c.background);
    EXPECT_EQ(menu->selectSound != nullptr, c.selectSound);
    EXPECT_EQ(menu->moveSound != nullptr, c.moveSound);
  }
}

TEST_F(MenuFileGl, CentringMarkerUsesTheBackgroundOrTheScreenAndIsNotScaled) {
  struct Case {
    float scale;
    const char* background;
    Vector2D expected;
  } cases[] = {
      // Frame sizes are screen pixels already: at scale 2 the background is
      // 400 wide and the button 80, so x = (400 - 80) / 2, y = 200 x 2.
      {2.0f, "ui/back.png", Vector2D(160, 400)},
      {0.5f, "ui/back.png", Vector2D(40, 100)},
      {1.0f, "", Vector2D(180, 200)},             // no background: the 400-pixel screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    setScreenScale(c.scale);
    std::unique_ptr<Menu> menu(read(std::string(c.background) + "\nbutton,b,ui/button.png,0,1,-1,200\n"));
    EXPECT_EQ(menu->items[0]->position, c.expected);
    std::unique_ptr<Menu> both(read(std::string(c.background) + "\nbutton,b,ui/button.png,0,1,-1.0,-1\n"));
    Vector2D within = both->getSize();
    Vector2D picture = both->items[0]->size;
    EXPECT_EQ(both->items[0]->position, (within - picture) * 0.5f);
  }
}

TEST_F(MenuFileGl, LeaveOutListDropsEveryLineOfThatName) {
  std::unique_ptr<Menu> menu(read("\n"
                                  "region,kestrova,0,0,1,1\n"
                                  "region,keep,0,0,1,1\n"
                                  "button,kestrova,ui/button.png,0,1,0,0\n"
                                  "region,gamecenter,0,0,1,1\n",
                                  {"kestrova", "gamecenter"}));
  ASSERT_EQ(menu->items.size(), 1u);
  EXPECT_EQ(menu->items[0]->name, "keep");
}

TEST_F(MenuFileGl, MissingMenuFileStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(Menu(Vector2D(), "ui/missing.mnu", "", {}), "fileFound");
}

// The pictures decoded ahead of a menu: the font's page, the background, then
// each button's picture in file order; the lines of other kinds and the
// button lines too short to read are not among them, nor is anything of a
// file that does not open (which the menu itself reports when it is made).
TEST_F(MenuFileGl, PictureNamesListTheFontPageTheBackgroundAndTheButtons) {
  content.writePlain("ui/test.mnu",
                     "ui/back.png,audio/select\n"
                     "button,play,ui/button.png,0,1,10,20\n"
                     "checkbox,music,ignored,0,0,ui/box.png,30,40\n"
                     "button,short,ui/never.png,0,1\n"
                     "slider,volume,0,1,2,ui/track.png,0,0,ui/knob.png,0,10\n"
                     "button,help,ui/help.png,0,1,-1,-1\n");
  EXPECT_EQ(Menu::pictureNames("ui/test.mnu"),
            (std::vector<std::string>{"ui/lucida-bold.png", "ui/back.png", "ui/button.png",
                                      "ui/help.png"}));
  content.writePlain("ui/bare.mnu", ",,\nregion,r,0,0,1,1\n");
  EXPECT_EQ(Menu::pictureNames("ui/bare.mnu"), std::vector<std::string>{"ui/lucida-bold.png"});
  LogCapture log;
  EXPECT_TRUE(Menu::pictureNames("ui/none.mnu").empty());
  EXPECT_TRUE(Menu::pictureNames("../ui/test.mnu").empty());
  EXPECT_TRUE(log.lines.empty());
}
