// The message box panel's layout on the demo font: long texts wrap inside
// the panel, a list too long for the screen is cut, and the panel and its
// buttons stay on the screen whatever the box holds.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "GUI/BMFont.h"
#include "GUI/DialogPanel.h"
#include "support/GameGlFixture.h"

namespace {

class DialogPanelGl : public GameGlFixture {};

bool inside(const IntRect& inner, const IntRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

TEST_F(DialogPanelGl, TheTextWrapsInsideThePanelAndTheBoxKeepsToTheScreen) {
  std::string many;
  for (int i = 0; i < 60; ++i) many += "achievement_" + std::to_string(i) + ": 100%\n";
  std::string longLine;
  for (int i = 0; i < 40; ++i) longLine += "word ";
  const struct {
    const char* what;
    std::string message;
    std::vector<std::string> buttons;
  } cases[] = {
      {"one short line", "Help Tavor and Mikran save Xandrel.", {"OK"}},
      {"a long paragraph", longLine, {"Cancel", "Post"}},
      {"a list longer than the screen", many, {"Done"}},
      {"three wide buttons", "Rate it?", {"No, Thanks", "Remind Me Later", "Rate Quarvl"}},
  };
  const IntRect screen(0, 0, 960, 640);
  BMFont font;
  ASSERT_TRUE(font.loadFont("ui/lucida-bold"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Platform::MessageBox box;
    box.title = "Title";
    box.message = c.message;
    box.buttons = c.buttons;
    DialogPanel panel(box, 960, 640);
    EXPECT_TRUE(inside(panel.getPanel(), screen));
    ASSERT_EQ(panel.buttonCount(), c.buttons.size());
    for (size_t i = 0; i < panel.buttonCount(); ++i) EXPECT_TRUE(inside(panel.getButton(i), panel.getPanel()));
    for (const std::string& line : panel.getLines()) {
      EXPECT_LE(font.measureText(line).x, static_cast<float>(panel.getPanel().width)) << line;
    }
    panel.draw(false);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}
