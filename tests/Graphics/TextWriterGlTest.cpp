// Text through the batcher: glyph quads of one-line and multi-line text,
// alignment on the game area, and a line of text read back from the frame.
#include <gtest/gtest.h>


#include "GUI/BMFont.h"
#include "Graphics/TextWriter.h"
#include "support/GraphicsGlFixture.h"

namespace {

// Glyph A: an 8 x 10 block at (0, 0) with xoffset 2, yoffset 3, advance 12.
// Glyph B: a 6 x 12 block at (10, 0), yoffset 1, advance 7. Line height 16.
const char* kDescription =
    "<?xml version=\"1.0\"?>\n<font>\n"
    "  <info face=\"Test\" size=\"16\"/>\n"
    "  <common lineHeight=\"16\" base=\"12\" scaleW=\"32\" scaleH=\"16\"/>\n"
    "  <chars count=\"2\">\n"
    "    <char id=\"65\" x=\"0\" y=\"0\" width=\"8\" height=\"10\" xoffset=\"2\" yoffset=\"3\" xadvance=\"12\"/>\n"
    "    <char id=\"66\" x=\"10\" y=\"0\" width=\"6\" height=\"12\" xoffset=\"0\" yoffset=\"1\" xadvance=\"7\"/>\n"
    "  </chars>\n</font>\n";

class TextWriterGl : public GraphicsGlFixture {
 protected:
  TextWriterGl() {
    content.writePlain("fonts/test.fnt", kDescription);
    PngSpec page = rgbaPicture(32, 16, 0);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 32; ++x) {
        bool ink = (x < 8 && y < 10) || (x >= 10 && x < 16 && y < 12);
        for (int k = 0; k < 4; ++k) page.samples[(y * 32 + x) * 4 + k] = ink ? 255 : 0;
      }
    }
    content.writePicture("fonts/test.png", page);
  }
};

}  // namespace

TEST_F(TextWriterGl, OneLineGlyphsStartAtThePenWithTheirOffsetsQuirks) {
  TextWriter writer("fonts/test");
  EXPECT_EQ(writer.measureText("AB"), Vector2D(17, 16));
  setGlobalTint(makeColor(255, 255, 255, 128));
  drawBatch([&] { writer.drawText(Vector2D(-30, -20), "A\xC3" "B", 0xFF0000FFu); });
  ASSERT_EQ(quads.size(), 2u);
  // A: at the pen (no xoffset added), source reaching xoffset further right.
  EXPECT_EQ(quads[0].left, 2);
  EXPECT_EQ(quads[0].top, 15);
  EXPECT_EQ(quads[0].right, 12);
  EXPECT_EQ(quads[0].bottom, 25);
  // B: the pen moved by xadvance - xoffset; the byte 0xC3 took no room.
  EXPECT_EQ(quads[1].left, 12);
  EXPECT_EQ(quads[1].top, 13);
  EXPECT_EQ(quads[1].right, 18);
  const uint8_t red[4] = {255, 0, 0, 128};  // colour times the global tint
  for (int k = 0; k < 4; ++k) EXPECT_EQ(quads[0].color[k], red[k]);
}

TEST_F(TextWriterGl, AlignedTextIsPlacedByItsMeasuredSize) {
  TextWriter writer("fonts/test");
  drawBatch([&] { writer.drawTextAligned(Vector2D(0, 0), "AB", COLOR_WHITE, Vector2D(0.5f, 0.5f)); });
  ASSERT_EQ(quads.size(), 2u);
  // 17 x 16 centred on (32, 32): top left at (23.5, 24).
  EXPECT_EQ(quads[0].left, 23);
  EXPECT_EQ(quads[0].top, 27);
  EXPECT_EQ(quads[1].right, 39);  // 23.5 + 10 + B's width 6, truncated
  drawBatch([&] { writer.drawTextAligned(Vector2D(0, 0), "AB", COLOR_WHITE, Vector2D(1, 1)); });
  EXPECT_EQ(quads[1].left, 32 - 17 + 10);  // the measured box ends at the centre
  EXPECT_EQ(quads[1].right, 32 - 1);        // B is a pixel narrower than its advance
  EXPECT_EQ(quads[0].top, 32 - 16 + 3);
}

TEST_F(TextWriterGl, BoxedTextBreaksLinesAndScalesAllButTheVerticalOffsets) {
  TextWriter writer("fonts/test");
  drawBatch([&] {
    writer.drawTextInBox(Vector2D(-32, -32), "AB\nA\nB", COLOR_WHITE, Vector2D(0, 0), Vector2D(2, 2));
  });
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[0].left, 0);
  EXPECT_EQ(quads[0].right, 20);    // source width 10, doubled
  EXPECT_EQ(quads[0].top, 3);       // yoffset not scaled
  EXPECT_EQ(quads[0].bottom, 23);
  EXPECT_EQ(quads[1].left, 20);     // advance 10, doubled
  // Each line goes down by twice the tallest glyph so far (B's 12), never reset.
  EXPECT_EQ(quads[2].left, 0);
  EXPECT_EQ(quads[2].top, 24 + 3);
  EXPECT_EQ(quads[3].top, 48 + 1);
}

TEST_F(TextWriterGl, ALineOfTextReachesTheFrame) {
  TextWriter writer("fonts/test");
  clear(0xFF000000);
  drawBatch([&] { writer.drawText(Vector2D(-32, -32), "AB", 0xFF0000FFu); });
  EXPECT_EQ(pixel(0, 3), 0xFF0000FFu);
  EXPECT_EQ(pixel(7, 12), 0xFF0000FFu);
  EXPECT_EQ(pixel(8, 5), 0xFF000000u);   // the xoffset columns of the source are transparent
  EXPECT_EQ(pixel(0, 2), 0xFF000000u);   // above A's yoffset
  EXPECT_EQ(pixel(10, 1), 0xFF0000FFu);  // B
  EXPECT_EQ(pixel(15, 12), 0xFF0000FFu);
  EXPECT_EQ(pixel(16, 5), 0xFF000000u);
}

TEST(TextWriterDeathTest, MissingOrBrokenDescriptionsStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ContentFolder content;
  EXPECT_DEATH(TextWriter("fonts/none"), "Font description not found: fonts/none.fnt.*Assertion failed: "
                                         "\\(fileFound\\), function loadFont, file .*src/GUI/BMFont.cpp");
  content.writePlain("fonts/text.fnt", "info face=\"Text\" size=12\n");
  EXPECT_DEATH(TextWriter("fonts/text"), "fonts/text.fnt is not well-formed XML.*Assertion failed: \\(res\\), "
                                         "function TextWriter, file .*src/Graphics/TextWriter.cpp");
}
