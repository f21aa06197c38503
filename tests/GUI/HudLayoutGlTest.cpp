// The HUD's layout files: the two item files and "ui/hud.ini".
#include <gtest/gtest.h>

#include <memory>

#include "GUI/Hud.h"
#include "Graphics/FrameList.h"
#include "support/UiGlFixture.h"

namespace {

class HudLayoutGl : public UiGlFixture {
 protected:
  void SetUp() override {
    UiGlFixture::SetUp();
    writeFrames("ui/x.png", 8, 8);
    writeFrames("ui/image_back.png", 8, 8, 1, 1, 0.5f, 1.0f);
    content.writePlain("ui/hud_top_panel.ini",
                       "plain,,10,20,topLeft\n"
                       "four,ui/x.png,1,2\n"
                       "five,,1,2,topLeft\n"
                       "  six,ui/x.png,0,0,topLeft,1.9  \r\n"
                       "one,ui/x.png,0,0,topLeft,1.0,extra,fields\n"
                       "low,,0,-40,bottomCenter\n"
                       ",ui/x.png,1,2,topLeft\n"
                       "\n"
                       "spaced,,5,5, topLeft\n"
                       "twice,,1,1,topLeft\n"
                       "twice,,2,2,topLeft\n"
                       "shared,,0,0,topLeft\n");
    content.writePlain("ui/hud_tips.ini", "shared,ui/x.png,3,3,topRight\n");
    content.writePlain("ui/hud_tips.moga-ios.ini", "padTip,ui/x.png,0,0,topLeft\n");
    content.writePlain("ui/hud.ini", "\n");
  }
  void TearDown() override {
    hud.reset();
    UiGlFixture::TearDown();
  }
  const HudItem& item(const std::string& name) {
    const HudItem* found = hud->findItem(name);
    EXPECT_NE(found, nullptr) << name;
    static HudItem none(nullptr, Vector2D(), "", 0);
    return found ? *found : none;
  }

  std::unique_ptr<Hud> hud;
};

}  // namespace

TEST_F(HudLayoutGl, ItemLinesAtEveryLayoutScale) {
  for (float s : {0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE(s);
    setScreenScale(s);
    hud.reset(new Hud());
    EXPECT_EQ(item("plain").image, nullptr);
    EXPECT_EQ(item("plain").position, Vector2D(10 * s, 20 * s));
    EXPECT_EQ(item("plain").value, 0);
    EXPECT_EQ(hud->findItem("four"), nullptr);
    EXPECT_EQ(item("five").value, 0);
    EXPECT_EQ(item("six").value, 1);  // 1.9 truncated
    EXPECT_NE(item("six").image, nullptr);
    EXPECT_EQ(item("one").value, 1);
    EXPECT_EQ(hud->findItem(""), nullptr);
    // 40 pixels above the bottom-centre anchor at scale 1, 80 at scale 2.
    EXPECT_EQ(hud->anchorPosition(item("low").position, item("low").anchor),
              Vector2D(0, 147 - 40 * s));
    // A blank after the comma makes an anchor name the HUD does not know: the centre.
    EXPECT_EQ(hud->anchorPosition(item("spaced").position, item("spaced").anchor), Vector2D());
    EXPECT_EQ(item("twice").position, Vector2D(2 * s, 2 * s));
    // The tips file comes second and replaces the top panel's item of that name.
    EXPECT_EQ(item("shared").anchor, "topRight");
    EXPECT_NE(item("shared").image, nullptr);
    hud.reset();
  }
}

TEST_F(HudLayoutGl, TipsFileFollowsTheControllerType) {
  struct Case {
    int type;
    const char* file;
  } cases[] = {{0, "ui/hud_tips.ini"},          {10, "ui/hud_tips.ouya.ini"},
               {11, "ui/hud_tips.generic.ini"}, {12, "ui/hud_tips.moga-ios.ini"},
               {20, "ui/hud_tips.mac.ini"},     {7, "ui/hud_tips.ini"}};
  for (const Case& c : cases) EXPECT_EQ(Hud::tipsFile(c.type), c.file) << c.type;
  Game::instance()->controllerType = 12;
  hud.reset(new Hud());
  EXPECT_NE(hud->findItem("padTip"), nullptr);
  EXPECT_EQ(item("shared").anchor, "topLeft");  // the touch tips were not read
}

TEST_F(HudLayoutGl, SettingsFileSetsFontMarginsPalmsAndKeys) {
  setScreenScale(0.5f);
  content.writePlain("ui/hud.ini",
                     "font=ui/lucida-bold\n"
                     "font=ui/lucida-bold\n"  // the second font replaces the first
                     "topleftMargin=10,4\n"
                     "topLeftMargin=99,99\n"  // not the key: an upper-case L
                     "topRightMargin=6\n"     // fewer than two numbers: ignored
                     "bottomLeftMargin=2,-2,7\n"
                     "bottomRightMargin=8,8\n"
                     "palms=a,,b=c\n"
                     "keys\n"
                     "=nothing\n");
  hud.reset(new Hud());
  EXPECT_NE(hud->font, nullptr);
  EXPECT_NE(hud->backImage, nullptr);
  EXPECT_EQ(hud->marginTopLeft, Vector2D(5, 2));
  EXPECT_EQ(hud->marginTopRight, Vector2D(0, 0));
  EXPECT_EQ(hud->marginBottomLeft, Vector2D(1, -1));
  EXPECT_EQ(hud->marginBottomRight, Vector2D(4, 4));
  ASSERT_EQ(hud->palms.size(), 3u);  // the value ends at the second '='
  EXPECT_EQ(hud->palms[1].name, "");
  EXPECT_EQ(hud->palms[2].name, "b");
  EXPECT_TRUE(hud->keys.empty());
  // Margins add to their corners only; the centres have none.
  EXPECT_EQ(hud->anchorPosition(Vector2D(1, 1), "topLeft"), Vector2D(-196 + 1 + 5, -147 + 1 + 2));
  EXPECT_EQ(hud->anchorPosition(Vector2D(1, 1), "bottomCenter"), Vector2D(1, 148));

  // The wide insets keep 4 % of the screen free.
  hud.reset();
  Game::instance()->wideMargins = true;
  hud.reset(new Hud());
  EXPECT_EQ(hud->anchorTopRight, Vector2D(200 - 16, -150 + 12));
}
