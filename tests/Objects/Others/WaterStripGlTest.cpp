// Creeks and waterfalls: the slices they draw in their two layers, and the
// scroll of their pictures over a long run.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Graphics/BrushFrame.h"
#include "Objects/Others/Creek.h"
#include "Objects/Others/Waterfall.h"
#include "support/ContentFolder.h"
#include "support/QuadCapture.h"
#include "support/StandInWorld.h"

namespace {

// The camera of StandInWorld looks at (20, 10), so the view shows x 5 to 35
// and y 0 to 20: a strip whose top-left corner is at (5.5, 0.5) starts 16
// pixels from the top left of the 960 x 640 game area.
const int LEFT = 16;
const int TOP = 16;

// Pixels of a texture coordinate span (16.16 of the padded picture's size).
int sourcePixels(int32_t fixed, int paddedSize) {
  return static_cast<int>(std::lround(static_cast<double>(fixed) * paddedSize / 65536.0));
}

int padded(int size) {
  int p = 1;
  while (p < size) p *= 2;
  return p;
}

class WaterStripGl : public testing::Test {
 protected:
  // A picture of the size under the scratch content folder.
  std::string picture(int width, int height) {
    std::string name = "water/w" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    content.writePicture(name, rgbaPicture(width, height, 0xFFC08040u));
    return name;
  }
  // The centre of a strip with its top-left corner at (5.5, 0.5), size in pixels.
  static Vector2D centreFor(float widthPixels, float heightPixels) {
    return Vector2D(5.5f + widthPixels / 64.0f, 0.5f + heightPixels / 64.0f);
  }

  StandInWorld world;
  ContentFolder content;
  QuadCapture capture;
};

}  // namespace

TEST_F(WaterStripGl, ACreeksSlicesWidenToItsMiddleAndNarrowAgainInBothLayers) {
  struct Case {
    const char* what;
    int textureWidth;
    int stripWidth;
    std::vector<int> widths;  // of the opaque slices; empty: mirrored, whatever they are
    std::vector<int> sources;
  } cases[] = {
      {"as wide as its picture", 256, 256, {16, 32, 48, 64, 48, 32, 16}, {128, 128, 128, 128, 128, 128, 128}},
      {"narrower than an eighth", 256, 24, {24}, {192}},
      // 100 is no multiple of 64: the right half repeats the left half's widths.
      {"a picture 100 wide", 100, 900, {}, {}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Creek> creek(new Creek(centreFor(static_cast<float>(c.stripWidth), 64), Vector2D(c.stripWidth / 32.0f, 2),
                                           Vector2D(100, 0), {{"image", picture(c.textureWidth, 64)}}));
    EXPECT_EQ(creek->getKind(), 17);
    const std::vector<RecordedQuad>& quads = capture.draw([&] { creek->draw(&world.level); });
    ASSERT_FALSE(quads.empty()) << c.what;
    ASSERT_EQ(quads.size() % 2, 0u) << c.what;
    std::vector<int> widths;
    std::vector<int> sources;
    int x = LEFT;
    for (size_t i = 0; i < quads.size(); i += 2) {
      const RecordedQuad& opaque = quads[i];
      const RecordedQuad& clear = quads[i + 1];
      EXPECT_EQ(opaque.color[3], 255) << c.what;
      EXPECT_EQ(clear.color[3], 175) << c.what;
      EXPECT_EQ(opaque.left, x) << c.what << " slice " << i / 2;
      EXPECT_EQ(clear.left, opaque.left);
      EXPECT_EQ(clear.right, opaque.right);
      EXPECT_EQ(opaque.top, TOP);
      EXPECT_EQ(opaque.bottom, TOP + 64);
      widths.push_back(opaque.right - opaque.left);
      sources.push_back(sourcePixels(opaque.sRight - opaque.sLeft, padded(c.textureWidth)));
      x = opaque.right;
    }
    EXPECT_EQ(x, LEFT + c.stripWidth) << c.what << ": the strip ends at its right edge";
    if (!c.widths.empty()) {
      EXPECT_EQ(widths, c.widths) << c.what;
      EXPECT_EQ(sources, c.sources) << c.what;
    } else {
      // The middle slice is the widest; around it the widths mirror each other.
      size_t middle = widths.size() / 2;
      ASSERT_EQ(widths.size() % 2, 1u) << c.what;
      for (size_t k = 0; k < middle; ++k) EXPECT_EQ(widths[k], widths[widths.size() - 1 - k]) << c.what;
      for (int w : widths) EXPECT_GT(w, 0) << c.what;
    }
  }
}

TEST_F(WaterStripGl, AWaterfallsSlicesGrowDownwardAndTheLastIsCutAtItsFoot) {
  struct Case {
    const char* what;
    int height;
    std::vector<int> heights;
    std::vector<int> sources;
  } cases[] = {
      {"500 high", 500, {8, 16, 24, 32, 48, 64, 80, 96, 132}, {32, 32, 32, 32, 32, 32, 32, 32, 33}},
      // The 96-pixel slice cut to 28 shows 28/96 of its 32 rows.
      {"300 high", 300, {8, 16, 24, 32, 48, 64, 80, 28}, {32, 32, 32, 32, 32, 32, 32, 9}},
  };
  std::string water = picture(64, 128);
  for (const Case& c : cases) {
    std::unique_ptr<Waterfall> fall(new Waterfall(centreFor(96, static_cast<float>(c.height)),
                                                  Vector2D(3, c.height / 32.0f), Vector2D(0, 200), {{"image", water}}));
    EXPECT_EQ(fall->getKind(), 16);
    const std::vector<RecordedQuad>& quads = capture.draw([&] { fall->draw(&world.level); });
    ASSERT_EQ(quads.size(), 2 * c.heights.size()) << c.what;
    std::vector<int> heights;
    std::vector<int> sources;
    int y = TOP;
    for (size_t i = 0; i < quads.size(); i += 2) {
      EXPECT_EQ(quads[i].top, y) << c.what;
      EXPECT_EQ(quads[i].left, LEFT);
      EXPECT_EQ(quads[i].right, LEFT + 96);
      EXPECT_EQ(quads[i + 1].color[3], 175);
      heights.push_back(quads[i].bottom - quads[i].top);
      sources.push_back(sourcePixels(quads[i].tBottom - quads[i].tTop, 128));
      // Without a second picture, one texture width covers the whole width.
      EXPECT_EQ(sourcePixels(quads[i].sRight - quads[i].sLeft, 64), 64);
      // The second layer is the same picture half a width aside.
      EXPECT_EQ(sourcePixels(quads[i + 1].sLeft, 64), 32);
      EXPECT_EQ(quads[i + 1].texture, quads[i].texture);
      y = quads[i].bottom;
    }
    EXPECT_EQ(heights, c.heights) << c.what;
    EXPECT_EQ(sources, c.sources) << c.what;
  }
}

TEST_F(WaterStripGl, AWaterfallWithASecondPictureAndXWrapRepeatsItAcrossItsWidth) {
  std::unique_ptr<Waterfall> fall(new Waterfall(centreFor(200, 160), Vector2D(200 / 32.0f, 5), Vector2D(0, 200),
                                                {{"image", picture(64, 128)}, {"image2", picture(32, 64)}, {"xWrap", "true"}}));
  ASSERT_NE(fall->getSecondBrush(), nullptr);
  EXPECT_TRUE(fall->isXWrap());
  const std::vector<RecordedQuad>& quads = capture.draw([&] { fall->draw(&world.level); });
  ASSERT_GE(quads.size(), 4u);
  for (size_t i = 0; i < quads.size(); i += 2) {
    EXPECT_EQ(quads[i].right - quads[i].left, 200);
    EXPECT_EQ(sourcePixels(quads[i].sRight - quads[i].sLeft, 64), 200);  // three widths and more
    EXPECT_NE(quads[i + 1].texture, quads[i].texture);
    EXPECT_EQ(quads[i + 1].sLeft, 0);
  }
}

TEST_F(WaterStripGl, AStripOutsideTheViewDrawsNothing) {
  std::string water = picture(64, 64);
  // The view shows x 5 to 35 and y 0 to 20.
  std::unique_ptr<Creek> creek(new Creek(Vector2D(2, 10), Vector2D(4, 1), Vector2D(100, 0), {{"image", water}}));
  std::unique_ptr<Waterfall> fall(new Waterfall(Vector2D(20, 25), Vector2D(2, 8), Vector2D(0, 200), {{"image", water}}));
  EXPECT_TRUE(capture.draw([&] { creek->draw(&world.level); fall->draw(&world.level); }).empty());
  // One pixel into the view.
  std::unique_ptr<Creek> edge(new Creek(Vector2D(3.0f + 1.0f / 32.0f, 10), Vector2D(4, 1), Vector2D(100, 0), {{"image", water}}));
  EXPECT_FALSE(capture.draw([&] { edge->draw(&world.level); }).empty());
}

// Hours of flow: the offsets stay within a period, and each layer's picture
// moves on by the same small step in every frame, with no jump at a wrap.
TEST_F(WaterStripGl, TheWaterScrollsSmoothlyForAnyLengthOfTimeWithoutItsOffsetGrowing) {
  struct Case {
    const char* type;
    Vector2D velocity;
    float factor;
    bool vertical;
  } cases[] = {
      {"creek_left", {-100, 0}, 0.4f, false},
      {"creek_right", {100, 0}, 0.4f, false},
      {"waterfall", {0, 200}, 0.5f, true},
      {"fountain", {0, -150}, 0.5f, true},
  };
  std::string water = picture(64, 128);
  std::string second = picture(32, 48);
  for (const Case& c : cases) {
    PropertyMap properties = {{"image", water}};
    if (std::string(c.type) == "fountain") properties["image2"] = second;
    std::unique_ptr<WaterStrip> strip;
    if (c.vertical) {
      strip.reset(new Waterfall(Vector2D(20, 10), Vector2D(2, 6), c.velocity, properties));
    } else {
      strip.reset(new Creek(Vector2D(20, 10), Vector2D(6, 1), c.velocity, properties));
    }
    // The repeat of each layer: the picture's length along the flow (the
    // second picture's for the fountain's second layer).
    float lengthA = c.vertical ? 128.0f : 64.0f;
    float lengthB = std::string(c.type) == "fountain" ? 48.0f : lengthA;
    float speed = (c.vertical ? c.velocity.y : c.velocity.x) * c.factor;
    auto along = [&](const Vector2D& v) { return c.vertical ? v.y : v.x; };
    auto wrapped = [](double v, double period) {
      double r = std::fmod(v, period);
      if (r < -period / 2) r += period;
      if (r >= period / 2) r -= period;
      return r;
    };
    float largest = 0.0f;
    float previous = along(strip->getScrollOffset());
    int jumps = 0;
    // Three hours in steps of a tenth of a second.
    for (int i = 0; i < 108000; ++i) {
      strip->update(0.1f, &world.level);
      float now = along(strip->getScrollOffset());
      largest = std::max(largest, std::fabs(now));
      // The opaque layer's source moves by -offset / 2, the other's by -offset.
      double stepA = wrapped(-0.5 * (now - previous), lengthA);
      double stepB = wrapped(-(now - previous), lengthB);
      if (std::fabs(stepA + 0.05 * speed) > 0.05 || std::fabs(stepB + 0.1 * speed) > 0.05) ++jumps;
      previous = now;
    }
    EXPECT_EQ(jumps, 0) << c.type;
    if (c.vertical) {
      EXPECT_LE(largest, std::fabs(static_cast<Waterfall*>(strip.get())->wrapPeriod())) << c.type;
    } else {
      EXPECT_LT(largest, 2 * lengthA) << c.type;
    }
    EXPECT_EQ(strip->getVelocity(), c.velocity);
  }
}
