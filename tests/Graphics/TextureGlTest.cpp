// Textures on a real GLES 1.1 context: what each colour type uploads as, the
// alpha picture, the alpha mask, sizes at each screen scale, reloads and the
// cache's reference counting.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include "Graphics/OpenGL/Texture2D.h"
#include "Shell/Game.h"
#include "support/GraphicsGlFixture.h"
#include "support/LogCapture.h"

namespace {

class TextureGl : public GraphicsGlFixture {
 protected:
  // Draws the texture's picture 1:1 at the top left, without blending.
  void drawWhole(Texture2D* t) {
    // Nearest filtering without repeat puts exactly one texel on each pixel, so the read-back
    // values are not mixed with their neighbours.
    t->setTexParameters(false, false);
    // With blending off the frame takes the texture's alpha as it is, which lets tests read it
    // back with pixel().
    batch->begin(false);
    int w = static_cast<int>(t->width);
    int h = static_cast<int>(t->height);
    batch->batchDraw(t, IntRect(0, 0, w, h), IntRect(0, 0, w, h), COLOR_WHITE);
    batch->end();
  }
};

// Packs red into the lowest byte and alpha into the highest, the layout pixel() is compared in:
// rgba(255, 0, 0, 128) is 0x800000FF. Alpha is made unsigned before the shift because 255 << 24
// does not fit a signed int.
uint32_t rgba(int r, int g, int b, int a) {
  return static_cast<uint32_t>(r) | g << 8 | b << 16 | static_cast<uint32_t>(a) << 24;
}

}  // namespace

// Three pixels per picture; an alpha picture of greys 0, 255, 100 beside it
// gives alphas 255, 0, 155 whatever alpha the picture had.
TEST_F(TextureGl, EachColourTypeUploadsInItsFormatWithItsAlpha) {
  PngSpec grey = greyPicture(3, 1, 0);
  grey.samples = {0, 128, 255};
  PngSpec greyTrns = grey;
  // Grey 128 is the middle sample, so only that pixel becomes transparent: alphas 255, 0, 255.
  greyTrns.transparentGrey = 128;
  PngSpec rgb = rgbPicture(3, 1, 0);
  rgb.samples = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  PngSpec palette;
  palette.width = 3;
  palette.colorType = 3;
  palette.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  // Samples of a palette picture are indices, here one for each of the three RGB entries above.
  palette.samples = {0, 1, 2};
  PngSpec paletteTrns = palette;
  // One alpha per palette entry, so index 1 is fully transparent and index 2 has alpha 64.
  paletteTrns.paletteAlpha = {255, 0, 64};
  PngSpec greyAlpha;
  greyAlpha.width = 3;
  greyAlpha.colorType = 4;
  // Samples come in pairs of grey and alpha: (0, 255), (128, 128), (255, 0).
  greyAlpha.samples = {0, 255, 128, 128, 255, 0};
  PngSpec rgbaSpec = rgbPicture(3, 1, 0);
  rgbaSpec.colorType = 6;
  rgbaSpec.samples = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0};

  // These colours have alpha 0 so that each case can OR its own expected alpha into the top byte.
  const uint32_t R = rgba(255, 0, 0, 0), G = rgba(0, 255, 0, 0), B = rgba(0, 0, 255, 0);
  const uint32_t K = rgba(0, 0, 0, 0), M = rgba(128, 128, 128, 0), W = rgba(255, 255, 255, 0);
  // In each case, format is the expected upload format and mask tells whether an alpha mask must
  // exist. Pictures uploaded as GL_RGB have no alpha, so they are expected to read back as 255.
  struct Case {
    const char* name;
    PngSpec spec;
    bool alphaPicture;
    GLenum format;
    bool mask;
    uint32_t colours[3];
    int alphas[3];
  } cases[] = {
      {"grey", grey, false, GL_RGB, false, {K, M, W}, {255, 255, 255}},
      // Merged alpha, but no mask: grey pictures count as without alpha.
      {"grey+alpha picture", grey, true, GL_RGBA, false, {K, M, W}, {255, 0, 155}},
      {"grey tRNS", greyTrns, false, GL_RGBA, true, {K, M, W}, {255, 0, 255}},
      {"rgb", rgb, false, GL_RGB, false, {R, G, B}, {255, 255, 255}},
      {"rgb+alpha picture", rgb, true, GL_RGBA, true, {R, G, B}, {255, 0, 155}},
      {"palette", palette, false, GL_RGB, false, {R, G, B}, {255, 255, 255}},
      {"palette tRNS", paletteTrns, false, GL_RGBA, true, {R, G, B}, {255, 0, 64}},
      {"palette+alpha picture", palette, true, GL_RGBA, true, {R, G, B}, {255, 0, 155}},
      {"grey+alpha", greyAlpha, false, GL_RGBA, true, {K, M, W}, {255, 128, 0}},
      {"rgba", rgbaSpec, false, GL_RGBA, true, {R, G, B}, {255, 128, 0}},
      {"rgba+alpha picture", rgbaSpec, true, GL_RGBA, true, {R, G, B}, {255, 0, 155}},
  };
  PngSpec alpha = greyPicture(3, 1, 0);
  alpha.samples = {0, 255, 100};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own file name, because the cache finds textures by name and would hand
    // back the picture of an earlier case.
    std::string name = "case" + std::to_string(n++) + ".png";
    content.writePicture(name, c.spec);
    // The alpha picture's name is the full picture name plus a suffix, as in case1.png.alpha.png.
    if (c.alphaPicture) content.writePicture(name + ".alpha.png", alpha);
    // A mask is requested in every case, so a null mask below comes from the kind of picture and
    // not from the request.
    Texture2D* t = texture(name, true);
    EXPECT_EQ(t->uploadFormat, c.format);
    ASSERT_EQ(t->getAlphaMask() != nullptr, c.mask);
    // The width of 3 is padded to the next power of two.
    EXPECT_EQ(t->pow2Width, 4);
    // No case expects this colour, so a pixel that was never drawn fails the comparison.
    clear(rgba(9, 9, 9, 9));
    drawWhole(t);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(pixel(i, 0), c.colours[i] | static_cast<uint32_t>(c.alphas[i]) << 24) << "pixel " << i;
      if (c.mask) {
        EXPECT_EQ(t->getAlphaMask()[i], c.alphas[i]) << "mask " << i;
      }
    }
    // The mask covers the picture alone (the padding reads as transparent).
    if (c.mask) {
      EXPECT_EQ(t->maskWidth, 3);
      EXPECT_EQ(t->maskHeight, 1);
    }
  }
}

// The mask is 255 minus the blue sample: 30 gives 225 and 0 gives 255. Red and green differ from
// blue in both pixels, so reading another channel would show.
TEST_F(TextureGl, AnRgbAlphaPictureGivesItsBlueChannel) {
  content.writePicture("a.png", rgbPicture(2, 1, 0xFFFFFF));
  PngSpec alpha = rgbPicture(2, 1, 0);
  alpha.samples = {10, 20, 30, 250, 250, 0};
  content.writePicture("a.png.alpha.png", alpha);
  Texture2D* t = texture("a.png", true);
  ASSERT_NE(t->getAlphaMask(), nullptr);
  EXPECT_EQ(t->getAlphaMask()[0], 225);
  EXPECT_EQ(t->getAlphaMask()[1], 255);
}

// A 2 x 2 alpha picture beside a 3 x 3 picture is skipped with one log line. The texture then
// loads as if it stood alone: GL_RGB and no mask, although one was requested.
TEST_F(TextureGl, AnAlphaPictureOfAnotherSizeIsNotUsed) {
  content.writePicture("b.png", rgbPicture(3, 3, 0x00FF00));
  content.writePicture("b.png.alpha.png", greyPicture(2, 2, 255));
  LogCapture log;
  Texture2D* t = texture("b.png", true);
  EXPECT_EQ(t->uploadFormat, static_cast<unsigned>(GL_RGB));
  EXPECT_EQ(t->getAlphaMask(), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(content.scaledPath("b.png") + ".alpha.png is 2x2"), std::string::npos)
      << log.lines[0];
}

// Width and height are the picture's size times the scale. The padded sides scale along: 100 x 60
// pads to 128 x 64, which at scale 0.5 becomes 64 x 32, with logarithms 6 and 5.
TEST_F(TextureGl, SizesFollowTheScreenScale) {
  content.writePicture("s.png", rgbPicture(100, 60, 0));
  content.writePicture("p.png", rgbPicture(64, 32, 0));
  const struct {
    float scale;
    float width, height;
    int pow2Width, pow2Height;
    float log2Width, log2Height;
  } cases[] = {{0.5f, 50, 30, 64, 32, 6, 5}, {1.0f, 100, 60, 128, 64, 7, 6}, {2.0f, 200, 120, 256, 128, 8, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    setScreenScale(c.scale);
    Texture2D* t = batch->getTexture("s.png", false);
    EXPECT_EQ(t->width, c.width);
    EXPECT_EQ(t->height, c.height);
    EXPECT_EQ(t->scaledPow2Width, c.pow2Width);
    EXPECT_EQ(t->scaledPow2Height, c.pow2Height);
    EXPECT_EQ(t->log2Width, c.log2Width);
    EXPECT_EQ(t->log2Height, c.log2Height);
    // Without the removal the next round would get the cached texture, with the sizes of the
    // previous scale.
    EXPECT_TRUE(batch->removeTexture("s.png"));
  }
  setScreenScale(1.0f);
  Texture2D* p = texture("p.png");
  EXPECT_EQ(p->pow2Width, 64);  // sides that are powers of two are not padded
  EXPECT_EQ(p->pow2Height, 32);
}

// A reload (the GL context was made again) reads the files anew, recomputes
// the sizes, keeps filter, wrap and the first alpha mask.
TEST_F(TextureGl, ReloadKeepsParametersAndMaskAndRecomputesSizes) {
  content.writePicture("r.png", rgbaPicture(16, 8, 0x80FFFFFF));
  Texture2D* t = texture("r.png", true);
  EXPECT_TRUE(t->linear);
  EXPECT_FALSE(t->repeat);
  // Both values differ from those the texture was loaded with, so a reload that fell back to the
  // initial ones would be noticed.
  t->setTexParameters(false, true);
  // The address is kept, not a copy, to show that the reload leaves the very same mask buffer in
  // place.
  const uint8_t* mask = t->getAlphaMask();
  ASSERT_NE(mask, nullptr);

  // The scale changes before the reload so that recomputed sizes can be told from old ones: 16
  // pixels times 2 is 32.
  setScreenScale(2.0f);
  batch->reloadTextures();
  EXPECT_NE(t->glName, 0u);
  EXPECT_EQ(t->getAlphaMask(), mask);
  EXPECT_EQ(t->width, 32.0f);
  // The parameter queries below answer for the bound texture, so the reloaded one has to be bound
  // first.
  glBindTexture(GL_TEXTURE_2D, t->glName);
  GLint minFilter = 0, wrapS = 0, wrapT = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
  EXPECT_EQ(minFilter, GL_NEAREST);
  EXPECT_EQ(wrapS, GL_REPEAT);
  EXPECT_EQ(wrapT, GL_REPEAT);
  EXPECT_TRUE(glIsTexture(t->glName));
}

TEST_F(TextureGl, CacheSharesByNameAndDeletesAtTheLastRelease) {
  content.writePicture("c.png", rgbaPicture(4, 4, 0xFFFFFFFF));
  // The batch returns a texture with a count of 0; a caller that wants to hold it must retain it.
  Texture2D* first = batch->getTexture("c.png", false);
  // Another request, even for a mask, gets the cached texture as it is.
  EXPECT_EQ(batch->getTexture("c.png", true), first);
  EXPECT_EQ(first->getAlphaMask(), nullptr);
  EXPECT_EQ(first->referenceCount, 0);
  // The count goes 0, 1, 2, 1 and then 0 at the second release, which drops the texture from the
  // cache. The pointer must not be used after that.
  first->retain();
  first->retain();
  first->release();
  EXPECT_TRUE(batch->hasTexture("c.png"));
  first->release();
  EXPECT_FALSE(batch->hasTexture("c.png"));
  EXPECT_FALSE(batch->removeTexture("c.png"));

  // Unlike the batch's getTexture, the fixture's texture() leaves the count at 1.
  Texture2D* again = texture("c.png", true);
  EXPECT_EQ(again->referenceCount, 1);
  EXPECT_NE(again->getAlphaMask(), nullptr);  // loaded anew, this time with a mask
}
