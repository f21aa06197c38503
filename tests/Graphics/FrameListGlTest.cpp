// Frame lists and brush frames on a real context: frame sizes and filtering
// by screen scale, placement about the anchor, mirroring, culling, alpha
// reads, atlas frames, and repeating brushes.
#include <GLES/gl.h>
#include <gtest/gtest.h>


#include "Graphics/BrushFrame.h"
#include "Graphics/FrameList.h"
#include "Graphics/OpenGL/Texture2D.h"
#include "Shell/ScreenManager.h"
#include "support/GraphicsGlFixture.h"

namespace {

class FrameListGl : public GraphicsGlFixture {
 protected:
  // A picture whose pixels are given by a function of (x, y) returning RGBA.
  template <typename F>
  void picture(const std::string& name, int w, int h, F rgba) {
    PngSpec spec = rgbaPicture(w, h, 0);
    spec.samples.clear();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint32_t c = rgba(x, y);
        for (int k = 0; k < 4; ++k) spec.samples.push_back((c >> (8 * k)) & 0xFF);
      }
    }
    content.writePicture(name, spec);
  }
};

const uint32_t RED = 0xFF0000FF, GREEN = 0xFF00FF00, BLUE = 0xFFFF0000, WHITE = 0xFFFFFFFF;

}  // namespace

TEST_F(FrameListGl, SheetFramesFollowTheScreenScaleAndSwitchToNearestFromScaleOne) {
  content.writePicture("sheet.png", rgbaPicture(512, 256, WHITE));
  content.writeScaled("sheet.png.dim", "4,2\n");
  const struct {
    float scale;
    int frame;
    bool linear;
  } cases[] = {{0.5f, 64, true}, {1.0f, 128, false}, {2.0f, 256, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    setScreenScale(c.scale);
    FrameList sheet("sheet.png", false);
    EXPECT_EQ(sheet.getFrameWidth(), c.frame);
    EXPECT_EQ(sheet.getFrameHeight(), c.frame);
    EXPECT_EQ(sheet.getFrameCount(), 8);
    EXPECT_EQ(sheet.getTexture()->linear, c.linear);
  }
  EXPECT_FALSE(batch->hasTexture("sheet.png"));  // released by the last frame list

  setScreenScale(1.0f);
  FrameList sheet("sheet.png", false);
  ScreenManager::instance()->rectangle = IntRect(0, 0, 1024, 768);
  drawBatch([&] { sheet.drawFrame(Vector2D(0, 0), 5, Vector2D(1, 1)); });
  ASSERT_EQ(quads.size(), 1u);
  // Frame 5 is column 1, row 1.
  EXPECT_EQ(quads[0].sLeft, 128 << 7);
  EXPECT_EQ(quads[0].tTop, 128 << 8);
  EXPECT_EQ(quads[0].left, 512 - 64);
  EXPECT_EQ(quads[0].top, 384 - 64);
}

TEST_F(FrameListGl, FramesArePlacedAboutTheirAnchorMirroredAndCulled) {
  content.writePicture("guy.png", rgbaPicture(128, 128, WHITE));
  content.writeScaled("guy.png.dim", "1,1,0.5,1.0\n");
  FrameList guy("guy.png", false);
  ScreenManager::instance()->rectangle = IntRect(0, 0, 1024, 768);

  // The bottom centre lands on the position.
  drawBatch([&] { guy.drawFrame(Vector2D(0, 0), 0, Vector2D(1, 1)); });
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].left, 448);
  EXPECT_EQ(quads[0].right, 576);
  EXPECT_EQ(quads[0].top, 256);
  EXPECT_EQ(quads[0].bottom, 384);

  // A negative width mirrors about the anchor: the picture's left edge goes right.
  drawBatch([&] { guy.drawSized(Vector2D(0, 0), Vector2D(-64, 64), 0, 0, WHITE); });
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].tlX, 544);
  EXPECT_EQ(quads[0].trX, 480);
  EXPECT_EQ(quads[0].sLeft, 0);

  const struct {
    Vector2D position;
    Vector2D size;
    bool drawn;
  } cull[] = {
      {Vector2D(-512 - 64, 0), Vector2D(128, 128), true},    // right edge at x 0
      {Vector2D(-512 - 65, 0), Vector2D(128, 128), false},
      {Vector2D(512 + 64, 0), Vector2D(128, 128), false},    // left edge at the width
      {Vector2D(512 + 63, 0), Vector2D(128, 128), true},
      {Vector2D(-512 - 64, 0), Vector2D(-128, 128), true},   // mirrored: edges swapped
      {Vector2D(-512 - 65, 0), Vector2D(-128, 128), false},
      {Vector2D(0, -384), Vector2D(128, 128), true},         // bottom edge at y 0
      {Vector2D(0, -385), Vector2D(128, 128), false},
      {Vector2D(0, 384 + 127), Vector2D(128, 128), true},
      {Vector2D(0, 384 + 128), Vector2D(128, 128), false},
  };
  for (const auto& c : cull) {
    drawBatch([&] { guy.drawSized(c.position, c.size, 0, 0, WHITE); });
    EXPECT_EQ(quads.size(), c.drawn ? 1u : 0u) << c.position.x << "," << c.position.y << " size " << c.size.x;
  }

  // Frames the sheet does not have draw nothing, however far outside they lie.
  for (int frame : {1, -1, 2147483647, -2147483647 - 1}) {
    drawBatch([&] { guy.drawFrame(Vector2D(0, 0), frame, Vector2D(1, 1)); });
    EXPECT_TRUE(quads.empty()) << frame;
  }
}

TEST_F(FrameListGl, AlphaReadsAddressTheMaskInTexturePixels) {
  // Alpha 10 x column + 100 x row; two frames of 4 x 2.
  picture("mask.png", 8, 2, [](int x, int y) { return 0xFFFFFFu | static_cast<uint32_t>(x * 10 + y * 100) << 24; });
  content.writeScaled("mask.png.dim", "2,1\n");
  {
    FrameList plain("mask.png", false);
    EXPECT_EQ(plain.getAlpha(1, 1, 0), 0);  // no mask kept
  }
  FrameList masked("mask.png", true);
  const struct {
    int x, y, frame, alpha;
  } cases[] = {
      {0, 0, 0, 0}, {3, 1, 0, 130}, {0, 0, 1, 40}, {2, 1, 1, 160},
      {-1, 0, 0, 20},                        // counts from the far edge, minus one
      {-1, -1, 1, 60},
      {4, 0, 0, 0}, {0, 2, 0, 0}, {-10, 0, 0, 0}, {0, 0, 2, 0}, {0, 0, -1, 0},  // outside the frame
  };
  for (const auto& c : cases) {
    EXPECT_EQ(masked.getAlpha(c.x, c.y, c.frame), c.alpha) << c.x << "," << c.y << " frame " << c.frame;
  }
}

TEST_F(FrameListGl, AlphaReadsAtScreenScaleTwoUseTheTexturePixel) {
  picture("mask.png", 8, 2, [](int x, int) { return 0xFFFFFFu | static_cast<uint32_t>(x * 10) << 24; });
  setScreenScale(2.0f);
  FrameList masked("mask.png", true);
  EXPECT_EQ(masked.getFrameWidth(), 16);
  EXPECT_EQ(masked.getAlpha(5, 0, 0), 20);
  EXPECT_EQ(masked.getAlpha(15, 3, 0), 70);
}

// Drawn pixels: an atlas frame (linear filtering, drawn 1:1) and a mirrored
// sheet frame (nearest filtering).
TEST_F(FrameListGl, AtlasAndMirroredFramesReachTheFrame) {
  picture("atlas.png", 64, 64, [](int x, int y) { return y >= 32 ? BLUE : (x < 32 ? RED : GREEN); });
  content.writeScaled("atlas.png.info", "scale=1\nred=0 0 32 32\ngreen=32 0 32 32 1 1 0 0\n");
  picture("arrow.png", 8, 4, [](int x, int) { return x % 4 == 0 ? RED : BLUE; });
  content.writeScaled("arrow.png.dim", "2,1,0,0\n");
  FrameList green("green", "atlas.png", false);
  FrameList arrow("arrow.png", false);
  EXPECT_TRUE(green.getTexture()->linear);
  EXPECT_EQ(green.getRegionOrigin(), Vector2D(32, 0));
  clear(0xFF000000);
  drawBatch([&] {
    green.drawFrame(Vector2D(-32, -32), 0, Vector2D(1, 1));  // top left of the 64 x 64 area
    arrow.drawFrame(Vector2D(-32, 8), 1, Vector2D(1, 1));
    arrow.drawSized(Vector2D(-32 + 12, 16), Vector2D(-4, 4), 0, 1, WHITE);
  });
  EXPECT_EQ(pixel(0, 0), GREEN);
  EXPECT_EQ(pixel(31, 31), GREEN);
  EXPECT_EQ(pixel(32, 0), 0xFF000000u);
  EXPECT_EQ(pixel(0, 40), RED);   // frame 1 of the arrow: its first column is red
  EXPECT_EQ(pixel(1, 40), BLUE);
  // Mirrored about its anchor (0, 0): it runs from x 12 leftwards, red at the right.
  EXPECT_EQ(pixel(11, 48), RED);
  EXPECT_EQ(pixel(8, 48), BLUE);
  EXPECT_EQ(pixel(12, 48), 0xFF000000u);
}

TEST_F(FrameListGl, BrushFramesRepeatAndScroll) {
  picture("brush.png", 4, 4, [](int x, int) { return x < 2 ? RED : GREEN; });
  BrushFrame brush("brush.png");
  EXPECT_EQ(brush.getWidth(), 4);
  clear(0xFF000000);
  drawBatch([&] {
    brush.draw(Vector2D(-32, -32), Vector2D(8, 4), Vector2D(0, 0), Vector2D(8, 4), WHITE);
    brush.draw(Vector2D(-32, -24), Vector2D(8, 4), Vector2D(3, 0), Vector2D(8, 4), WHITE);
    brush.draw(Vector2D(32, 0), Vector2D(8, 4), Vector2D(0, 0), Vector2D(8, 4), WHITE);  // off the area
  });
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].sLeft, 3 << 14);
  const uint32_t row0[8] = {RED, RED, GREEN, GREEN, RED, RED, GREEN, GREEN};
  const uint32_t row8[8] = {GREEN, RED, RED, GREEN, GREEN, RED, RED, GREEN};  // scrolled by 3
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(pixel(x, 1), row0[x]) << x;
    EXPECT_EQ(pixel(x, 9), row8[x]) << x;
  }
}

TEST(FrameListDeathTest, AtlasWithoutDescriptionOrFrameStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ContentFolder content;
  content.writePicture("atlas.png", rgbaPicture(4, 4, WHITE));
  EXPECT_DEATH(FrameList("walk", "atlas.png", false),
               "Atlas description not found: atlas.png.info.*Assertion failed: \\(fileFound\\), function FrameList, "
               "file .*src/Graphics/FrameList.cpp");
  content.writeScaled("atlas.png.info", "scale=1\nrun=0 0 4 4\n");
  EXPECT_DEATH(FrameList("walk", "atlas.png", false),
               "atlas.png.info has no frame named \"walk\".*Assertion failed: \\(frameFound\\)");
}
