// Faults in the layout files stop the program with a message that names the
// file and the line: a missing picture, font or sound a menu, popup or HUD
// file asks for, and button frames outside their picture.
#include <gtest/gtest.h>

#include <functional>

#include "GUI/Hud.h"
#include "GUI/Menu.h"
#include "GUI/PopupMenu.h"
#include "support/UiGlFixture.h"

namespace {

// SetUp writes a readable set of pictures and HUD files; a test then replaces a file with a faulty
// one and expects the constructor that reads it to stop.
class LayoutFaultsGl : public UiGlFixture {
 protected:
  void SetUp() override {
    UiGlFixture::SetUp();
    // In this style the child process runs the test again from its start, so it goes through SetUp
    // and writes these files itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    writeFrames("ui/back.png", 200, 100);
    writeFrames("ui/button.png", 40, 20, 2);  // frames 0 and 1
    writeFrames("ui/image_back.png", 8, 8);
    writeFont("fonts/f");
    content.writePlain("ui/hud.ini", "font=fonts/f\n");
    content.writePlain("ui/hud_top_panel.ini", "\n");
    content.writePlain("ui/hud_tips.ini", "\n");
  }
};

}  // namespace

TEST_F(LayoutFaultsGl, MissingReferencesNameTheFileAndLineThatAskedForThem) {
  const struct {
    const char* file;
    const char* text;
    // Deferred, so that the object is built inside EXPECT_DEATH and only the child process stops.
    std::function<void()> open;
    const char* message;
  } cases[] = {
      {"ui/test.mnu", "ui/gone.png\n", [] { Menu(Vector2D(), "ui/test.mnu", "", {}); },
       "Could not read picture ui/gone.png .*\\(in ui/test.mnu, line 1\\)"},
      {"ui/test.mnu", "ui/back.png\n# a comment\nbutton,play,ui/gone.png,0,1,0,0\n",
       [] { Menu(Vector2D(), "ui/test.mnu", "", {}); },
       "Could not read picture ui/gone.png .*\\(in ui/test.mnu, line 3\\)"},
      {"ui/test.mnu", "ui/back.png,audio/gone\n", [] { Menu(Vector2D(), "ui/test.mnu", "", {}); },
       "registerSound: .*audio/gone.*\\(in ui/test.mnu, line 1\\)"},
      {"ui/popup.ini", "leftMargin=0.1\nheaderImage=ui/gone.png\n",
       [] { PopupMenu(Vector2D(), "ui/popup.ini"); },
       "Could not read picture ui/gone.png .*\\(in ui/popup.ini, line 2\\)"},
      {"ui/popup.ini", "titleFontName=fonts/gone\n", [] { PopupMenu(Vector2D(), "ui/popup.ini"); },
       "Font description not found: fonts/gone.fnt .*\\(in ui/popup.ini, line 1\\)"},
      {"ui/hud.ini", "\nfont=fonts/gone\n", [] { Hud(); },
       "Font description not found: fonts/gone.fnt .*\\(in ui/hud.ini, line 2\\)"},
      {"ui/hud_top_panel.ini", "coins,ui/gone.png,0,0,topLeft\n", [] { Hud(); },
       "Could not read picture ui/gone.png .*\\(in ui/hud_top_panel.ini, line 1\\)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Files from earlier cases stay in place. In the last case ui/hud.ini still names fonts/gone,
    // so the expected picture message also needs the HUD to read the top panel file first.
    content.writePlain(c.file, c.text);
    EXPECT_DEATH(c.open(), c.message);
  }
}

TEST_F(LayoutFaultsGl, ButtonFramesOutsideThePictureStopNamingTheLine) {
  // Each pair is the normal and the pressed frame, one of them outside -1 to 1: the largest int,
  // one past the last frame, one below the -1 marker, the smallest int.
  for (const char* frames : {"2147483647,1", "0,2", "-2,0", "0,-2147483648"}) {
    SCOPED_TRACE(frames);
    content.writePlain("ui/test.mnu",
                       std::string("ui/back.png\nbutton,play,ui/button.png,") + frames + ",0,0\n");
    EXPECT_DEATH(Menu(Vector2D(), "ui/test.mnu", "", {}),
                 "Line 2 of ui/test.mnu: the button \"play\" shows frame -?[0-9]+, but its picture "
                 "has frames 0 to 1");
  }
  // -1 (no picture) and the picture's own frames are read.
  content.writePlain("ui/test.mnu", "ui/back.png\nbutton,play,ui/button.png,-1,1,0,0\n");
  Menu menu(Vector2D(), "ui/test.mnu", "", {});
  EXPECT_EQ(menu.items.size(), 1u);
}
