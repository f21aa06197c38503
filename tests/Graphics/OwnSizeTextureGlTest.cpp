// Pictures uploaded at their own size against the same pictures padded to
// powers of two, on a real context: which quads may be drawn from the
// smaller texture, the pixels read back (sprites at the picture's edges,
// mirrored, scaled and turned quads, linear and nearest filtering, a
// repeating brush), and the alpha reads of a sprite sheet's frames.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Graphics/FrameList.h"
#include "Graphics/OpenGL/TexelMapping.h"
#include "Graphics/OpenGL/Texture2D.h"
#include "support/GraphicsGlFixture.h"

namespace {

const int kWidth = 37;  // neither side a power of two
const int kHeight = 23;

class OwnSizeTextureGl : public GraphicsGlFixture {
 protected:
  OwnSizeTextureGl() : GraphicsGlFixture(160, 120) {}

  void TearDown() override {
    Texture2D::allowOwnSizeUploads(true);
    GraphicsGlFixture::TearDown();
  }

  // A picture of noise, alpha included: every texel differs from its
  // neighbours, so any other texel sampled, or any other blend of them,
  // shows in the frame.
  void noise(const std::string& name, uint32_t seed) {
    PngSpec spec = rgbaPicture(kWidth, kHeight, 0);
    uint32_t state = seed;
    for (int& sample : spec.samples) {
      state = state * 1664525u + 1013904223u;
      sample = static_cast<int>(state >> 24);
    }
    content.writePicture(name, spec);
  }

  std::vector<uint32_t> frame() const {
    std::vector<uint32_t> pixels(static_cast<size_t>(gl.width()) * gl.height());
    glReadPixels(0, 0, gl.width(), gl.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  // Loads the named pictures (with nearest sampling, at their own size
  // where allowed), draws them
  // with the scene, reads the frame back and empties the cache again. The
  // textures' padding after the draw is noted in padded.
  std::vector<uint32_t> drawScene(bool ownSize, const std::vector<std::string>& names,
                                  const std::function<void(std::vector<Texture2D*>&)>& scene,
                                  std::vector<bool>& padded) {
    Texture2D::allowOwnSizeUploads(ownSize);
    std::vector<Texture2D*> textures;
    for (const std::string& name : names) textures.push_back(batch->getTexture(name, false, false));
    clear(0xFF402010);
    batch->begin(true);
    scene(textures);
    batch->end();
    std::vector<uint32_t> pixels = frame();
    padded.clear();
    for (Texture2D* t : textures) padded.push_back(!t->isUnpadded());
    for (const std::string& name : names) batch->removeTexture(name);
    return pixels;
  }
};

size_t differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  size_t count = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
  return count + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

void drawTurned(TextureManager* batch, Texture2D* t, float x, float y, const IntRect& source,
                float angle, float sx, float sy) {
  batch->batchDraw(t, Vector2D(x, y), source, COLOR_WHITE, angle, Vector2D(0, 0), Vector2D(sx, sy));
}

}  // namespace

// The test that lets a batch be drawn from a texture of the picture's own
// size, on quads as the batcher writes them.
TEST_F(OwnSizeTextureGl, OnlyUprightQuadsOfOneTexelAPixelInsideThePictureQualify) {
  noise("n.png", 1);
  Texture2D* t = texture("n.png");
  const TexelGrid grid{kWidth, kHeight, 16 - 6, 16 - 5};  // padded to 64 x 32
  const IntRect whole(0, 0, kWidth, kHeight);
  const IntRect corner(kWidth - 5, kHeight - 4, 5, 4);
  const struct {
    const char* name;
    std::function<void()> draw;
    bool qualifies;
  } cases[] = {
      {"whole picture", [&] { batch->batchDraw(t, IntRect(3, 4, kWidth, kHeight), whole, COLOR_WHITE); }, true},
      {"far corner, edges reached", [&] { batch->batchDraw(t, IntRect(0, 0, 5, 4), corner, COLOR_WHITE); }, true},
      {"mirrored both ways", [&] { drawTurned(batch, t, 50, 40, corner, 0.0f, -1.0f, -1.0f); }, true},
      {"one texel", [&] { batch->batchDraw(t, IntRect(9, 9, 1, 1), IntRect(36, 22, 1, 1), COLOR_WHITE); }, true},
      {"twice the size", [&] { drawTurned(batch, t, 0, 0, corner, 0.0f, 2.0f, 2.0f); }, false},
      {"stretched across", [&] { batch->batchDraw(t, IntRect(0, 0, 6, 4), corner, COLOR_WHITE); }, false},
      {"half the size", [&] { batch->batchDraw(t, IntRect(0, 0, 2, 2), IntRect(0, 0, 4, 4), COLOR_WHITE); }, false},
      {"turned", [&] { drawTurned(batch, t, 20, 20, corner, 0.3f, 1.0f, 1.0f); }, false},
      {"a quarter turn", [&] { drawTurned(batch, t, 20, 20, corner, 1.5707964f, 1.0f, 1.0f); }, false},
      {"past the right edge", [&] { batch->batchDraw(t, IntRect(0, 0, 8, 4), IntRect(32, 0, 8, 4), COLOR_WHITE); }, false},
      {"above the top", [&] { batch->batchDraw(t, IntRect(0, 0, 4, 4), IntRect(0, -2, 4, 4), COLOR_WHITE); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    batch->begin(true);
    c.draw();
    EXPECT_EQ(mapsTexelsOneToOne(batch->getVertices(), batch->getVertexCount(), grid), c.qualifies);
    // Together with a quad that qualifies, the batch qualifies as its worst quad.
    batch->batchDraw(t, IntRect(0, 0, kWidth, kHeight), whole, COLOR_WHITE);
    EXPECT_EQ(mapsTexelsOneToOne(batch->getVertices(), batch->getVertexCount(), grid), c.qualifies);
    batch->end();
  }
}

// The same scene drawn from padded textures and from textures of the
// pictures' own size gives the same frame, pixel for pixel. Pictures drawn
// only one texel a pixel with nearest sampling stay at their own size; the
// others are padded at their first draw.
TEST_F(OwnSizeTextureGl, TheFrameIsTheSameAsFromPaddedTextures) {
  const std::vector<std::string> names = {"exact.png", "scaled.png", "linear.png", "mixed.png",
                                          "brush.png", "turned.png"};
  for (size_t i = 0; i < names.size(); ++i) noise(names[i], static_cast<uint32_t>(i + 7));
  const IntRect whole(0, 0, kWidth, kHeight);
  const IntRect farCorner(kWidth - 9, kHeight - 7, 9, 7);
  auto scene = [&](std::vector<Texture2D*>& t) {
    for (Texture2D* texture : t) texture->setTexParameters(false, false);
    t[2]->setTexParameters(true, false);
    t[4]->setTexParameters(true, true);
    // One texel a pixel: whole, the far corner, mirrored, a last texel.
    batch->batchDraw(t[0], IntRect(2, 2, kWidth, kHeight), whole, COLOR_WHITE);
    batch->batchDraw(t[0], IntRect(42, 2, 9, 7), farCorner, COLOR_WHITE);
    drawTurned(batch, t[0], 70, 30, farCorner, 0.0f, -1.0f, 1.0f);
    drawTurned(batch, t[0], 70, 40, whole, 0.0f, 1.0f, -1.0f);
    batch->batchDraw(t[0], IntRect(75, 2, 1, 1), IntRect(kWidth - 1, kHeight - 1, 1, 1), 0x80FFFFFF);
    // Nearest, scaled: halves, a half again, twice, stretched, up to the edges.
    batch->batchDraw(t[1], IntRect(2, 45, 18, 11), whole, COLOR_WHITE);
    drawTurned(batch, t[1], 25, 45, farCorner, 0.0f, 1.5f, 1.5f);
    drawTurned(batch, t[1], 45, 45, farCorner, 0.0f, 2.0f, 3.0f);
    drawTurned(batch, t[1], 70, 70, whole, 0.0f, -0.75f, 1.25f);
    // Linear, one texel a pixel and scaled, reaching the right and bottom edges.
    batch->batchDraw(t[2], IntRect(80, 2, kWidth, kHeight), whole, COLOR_WHITE);
    batch->batchDraw(t[2], IntRect(120, 2, 9, 7), farCorner, COLOR_WHITE);
    drawTurned(batch, t[2], 120, 12, farCorner, 0.0f, 2.5f, 2.0f);
    // One batch of a quad that qualifies and one that does not.
    batch->batchDraw(t[3], IntRect(2, 70, kWidth, kHeight), whole, COLOR_WHITE);
    drawTurned(batch, t[3], 2, 95, farCorner, 0.0f, 0.5f, 0.5f);
    // A repeating brush shows the padding between its repeats.
    batch->batchDraw(t[4], IntRect(90, 40, 60, 30), IntRect(-5, 3, 60, 30), COLOR_WHITE);
    // Turned by a few angles, up to the edges.
    for (int k = 0; k < 5; ++k) {
      drawTurned(batch, t[5], 100.0f + 10.0f * k, 80.0f + 5.0f * k, farCorner, 0.4f + 1.3f * k,
                 1.0f + 0.3f * k, 1.0f);
    }
  };
  std::vector<bool> paddedBefore;
  std::vector<bool> paddedNow;
  std::vector<uint32_t> before = drawScene(false, names, scene, paddedBefore);
  std::vector<uint32_t> now = drawScene(true, names, scene, paddedNow);
  EXPECT_EQ(differingPixels(before, now), 0u);
  EXPECT_EQ(paddedBefore, std::vector<bool>(names.size(), true));
  EXPECT_EQ(paddedNow, (std::vector<bool>{false, true, true, true, true, true}));
  // The scene is not empty: the exact sprite's pixels are the picture's.
  EXPECT_NE(before[static_cast<size_t>(gl.height() - 1 - 10) * gl.width() + 10], 0xFF402010u);
}

// A texture made with nearest sampling is uploaded at its picture's own
// size, drawn from the padded coordinates through the texture matrix, and
// padded for good once it repeats (kept padded when the context is made
// again). One made with linear filtering, or while own sizes are not
// allowed, is padded from the start.
TEST_F(OwnSizeTextureGl, TheUploadTakesThePicturesOwnSizeUntilItMustBePadded) {
  noise("o.png", 3);
  Texture2D* t = batch->getTexture("o.png", false, false);
  t->retain();
  EXPECT_EQ(t->uploadWidth, kWidth);
  EXPECT_EQ(t->uploadHeight, kHeight);
  EXPECT_EQ(t->pow2Width, 64);
  EXPECT_EQ(t->log2Width, 6.0f);
  EXPECT_FLOAT_EQ(t->coordinateScaleS(), 64.0f / kWidth);
  unsigned int name = t->glName;
  t->setTexParameters(false, true);
  EXPECT_FALSE(t->isUnpadded());
  EXPECT_EQ(t->glName, name);  // the same texture, padded
  t->setTexParameters(false, false);
  batch->reloadTextures();
  EXPECT_EQ(t->uploadWidth, 64);
  t->release();

  noise("linear.png", 4);
  EXPECT_EQ(texture("linear.png")->uploadWidth, 64);
  Texture2D::allowOwnSizeUploads(false);
  noise("p.png", 5);
  Texture2D* p = batch->getTexture("p.png", false, false);
  EXPECT_EQ(p->uploadWidth, 64);
  batch->removeTexture("p.png");
}

// Alpha reads of a sheet of frames whose picture is not of power-of-two
// sides: the mask has the picture's size and gives what the padded mask gave,
// at every corner and edge of every frame, and 0 outside it.
TEST_F(OwnSizeTextureGl, AlphaReadsAtFrameEdgesAreThoseOfThePaddedMask) {
  // Three frames of 3 x 5; alpha 10 + 20 x column + 3 x row.
  PngSpec spec = rgbaPicture(9, 5, 0);
  spec.samples.clear();
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 9; ++x) {
      for (int c : {255, 255, 255, 10 + 20 * x + 3 * y}) spec.samples.push_back(c);
    }
  }
  content.writePicture("hits.png", spec);
  content.writeScaled("hits.png.dim", "3,1\n");
  const struct {
    int x, y, frame, alpha;
  } corners[] = {
      {0, 0, 0, 10},  {2, 0, 0, 50},   {0, 4, 0, 22},  {2, 4, 0, 62},    // frame 0
      {0, 0, 2, 130}, {2, 4, 2, 182},  {-1, -1, 2, 159},                  // the last frame, far edge
      {3, 0, 2, 0},   {0, 5, 0, 0},    {0, 0, 3, 0},                      // outside
  };
  std::vector<int> reads[2];
  for (bool ownSize : {false, true}) {
    SCOPED_TRACE(ownSize ? "own size" : "padded");
    Texture2D::allowOwnSizeUploads(ownSize);
    FrameList sheet("hits.png", true);
    EXPECT_EQ(sheet.getTexture()->maskWidth, 9);
    for (const auto& c : corners) {
      EXPECT_EQ(sheet.getAlpha(c.x, c.y, c.frame), c.alpha) << c.x << "," << c.y << " frame " << c.frame;
    }
    for (int frame = -1; frame <= 3; ++frame) {
      for (int y = -6; y <= 6; ++y) {
        for (int x = -4; x <= 4; ++x) reads[ownSize].push_back(sheet.getAlpha(x, y, frame));
      }
    }
  }
  EXPECT_EQ(reads[0], reads[1]);
}

// A padded texture's margin is transparent black (black for a picture
// without alpha), though the picture is decoded at its own size and the
// margin written apart: a repeating brush shows it between the repeats. The
// texture held other texels before, so a margin left unwritten would show.
TEST_F(OwnSizeTextureGl, APaddedTexturesMarginIsTransparentBlack) {
  content.writePicture("rgba.png", rgbaPicture(3, 3, 0xFFFFFFFF));
  content.writePicture("rgb.png", rgbPicture(3, 3, 0xFFFFFF));
  const struct {
    const char* name;
    uint32_t margin;
  } cases[] = {{"rgba.png", 0xFF0000FFu}, {"rgb.png", 0xFF000000u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Texture2D* t = texture(c.name);
    std::vector<uint8_t> garbage(4 * 4 * 4, 0xAB);
    glBindTexture(GL_TEXTURE_2D, t->glName);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, garbage.data());
    t->setTexParameters(false, true);
    t->reloadTexture();
    ASSERT_EQ(t->uploadWidth, 4);
    clear(0xFF0000FF);
    drawBatch([&] { batch->batchDraw(t, IntRect(0, 0, 8, 8), IntRect(0, 0, 8, 8), COLOR_WHITE); });
    for (int i : {0, 2, 4, 6}) EXPECT_EQ(pixel(i, i), 0xFFFFFFFFu) << i;
    for (int i : {3, 7}) {
      EXPECT_EQ(pixel(i, 0), c.margin) << i;
      EXPECT_EQ(pixel(0, i), c.margin) << i;
      EXPECT_EQ(pixel(i, i), c.margin) << i;
    }
  }
}
