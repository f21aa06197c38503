// Pictures decoded ahead on worker threads: a texture made from them is the
// texture the file gives, a picture whose file changed place since, or that
// was decoded before the GL context's size limit was known and does not fit
// it, is read again, and a missing or broken one fails as it does without
// the prefetch.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include "Graphics/OpenGL/PicturePrefetch.h"
#include "Graphics/OpenGL/Texture2D.h"
#include "Shell/ResourcePaths.h"
#include "support/GraphicsGlFixture.h"
#include "support/LogCapture.h"

namespace {

PicturePrefetch* prefetch() { return PicturePrefetch::shared(); }

class PicturePrefetchGl : public GraphicsGlFixture {
 protected:
  void TearDown() override {
    prefetch()->clear();
    GraphicsGlFixture::TearDown();
  }
  // The frame's pixels with the texture drawn 1:1 at the top left, unblended.
  std::vector<uint32_t> drawn(Texture2D* t) {
    t->setTexParameters(false, false);
    clear(0x09090909);
    batch->begin(false);
    int w = static_cast<int>(t->width);
    int h = static_cast<int>(t->height);
    batch->batchDraw(t, IntRect(0, 0, w, h), IntRect(0, 0, w, h), COLOR_WHITE);
    batch->end();
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) pixels.push_back(pixel(x, y));
    }
    return pixels;
  }
};

}  // namespace

// Each picture is written twice under two names; one is prefetched (before
// the size limit is known, as at launch), the other read as before, and the
// two textures must agree in every respect, whichever worker decoded it.
TEST_F(PicturePrefetchGl, APrefetchedPictureMakesTheSameTexture) {
  PngSpec rgb = rgbPicture(3, 2, 0);
  rgb.samples = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  PngSpec rgba = rgbaPicture(5, 3, 0x80402010);
  PngSpec palette;
  palette.width = 3;
  palette.colorType = 3;
  palette.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  palette.paletteAlpha = {255, 0, 64};
  palette.samples = {0, 1, 2};
  PngSpec alpha = greyPicture(3, 2, 0);
  alpha.samples = {0, 255, 100, 30, 60, 90};
  const struct {
    const char* name;
    PngSpec spec;
    bool alphaPicture;
  } cases[] = {{"rgb", rgb, false}, {"rgb+alpha picture", rgb, true}, {"rgba", rgba, false},
               {"palette tRNS", palette, false}};
  // All started together (one name twice), shared by the workers.
  std::vector<std::string> aheadNames;
  for (size_t n = 0; n < 4; ++n) {
    std::string number = std::to_string(n);
    for (const std::string& name : {"ahead" + number + ".png", "plain" + number + ".png"}) {
      content.writePicture(name, cases[n].spec);
      if (cases[n].alphaPicture) content.writePicture(name + ".alpha.png", alpha);
    }
    aheadNames.push_back("ahead" + number + ".png");
  }
  aheadNames.push_back(aheadNames[1]);
  prefetch()->startNamed(aheadNames, 0);
  EXPECT_EQ(prefetch()->pending(), 4u);
  for (size_t n = 4; n-- > 0;) {
    const auto& c = cases[n];
    SCOPED_TRACE(c.name);
    Texture2D* a = texture("ahead" + std::to_string(n) + ".png", true);
    EXPECT_EQ(prefetch()->pending(), n);  // taken
    Texture2D* p = texture("plain" + std::to_string(n) + ".png", true);
    EXPECT_EQ(a->uploadFormat, p->uploadFormat);
    EXPECT_EQ(a->pow2Width, p->pow2Width);
    EXPECT_EQ(a->pow2Height, p->pow2Height);
    EXPECT_EQ(a->width, p->width);
    EXPECT_EQ(a->height, p->height);
    ASSERT_EQ(a->getAlphaMask() != nullptr, p->getAlphaMask() != nullptr);
    if (a->getAlphaMask()) {
      ASSERT_EQ(a->maskWidth, p->maskWidth);
      ASSERT_EQ(a->maskHeight, p->maskHeight);
      size_t texels = static_cast<size_t>(a->maskWidth) * a->maskHeight;
      EXPECT_EQ(std::vector<uint8_t>(a->getAlphaMask(), a->getAlphaMask() + texels),
                std::vector<uint8_t>(p->getAlphaMask(), p->getAlphaMask() + texels));
    }
    EXPECT_EQ(drawn(a), drawn(p));
  }
}

// What was decoded ahead is handed over once, for the file the name
// resolves to now, and only where decoding under the limit asked for would
// have judged it alike: a picture decoded under an unknown limit that does
// not fit the real one is left to be read again (and refused then).
TEST_F(PicturePrefetchGl, APictureIsHandedOverOnlyWhereReadingItNowGivesTheSame) {
  content.writePicture("small.png", rgbPicture(30, 10, 0));       // padded 32 x 16
  content.writePicture("wide.png", rgbPicture(100, 2, 0));        // padded 128 x 2
  content.writePicture("masked.png", rgbPicture(4, 4, 0));
  content.writePicture("masked.png.alpha.png", greyPicture(100, 4, 0));
  content.writeScaled("text.png", "GIF89a, not a PNG");
  const struct {
    const char* name;
    int aheadLimit;
    int limit;
    bool handedOver;
  } cases[] = {
      {"small.png", 0, 64, true},     // fits the limit found later
      {"small.png", 64, 64, true},    // decoded for that very limit
      {"wide.png", 0, 64, false},     // too wide for it: refused when read again
      {"wide.png", 0, 128, true},
      {"masked.png", 0, 64, false},   // its alpha picture does not fit
      {"missing.png", 0, 64, true},   // absent whatever the limit
      {"text.png", 0, 64, true},      // no PNG whatever the limit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " for " + std::to_string(c.limit));
    PicturePrefetch ahead;
    std::string path = content.scaledPath(c.name);
    ahead.start({{c.name, path}}, c.aheadLimit);
    TexturePictures pictures;
    EXPECT_EQ(ahead.take(c.name, path, c.limit, pictures), c.handedOver);
    EXPECT_EQ(ahead.pending(), 0u);
    EXPECT_FALSE(ahead.take(c.name, path, c.limit, pictures));  // once only
    if (c.handedOver) {
      TexturePictures now;
      decodeTexturePictures(path, c.limit, now);
      EXPECT_EQ(pictures.colorResult.status, now.colorResult.status);
      EXPECT_EQ(pictures.alphaResult.status, now.alphaResult.status);
      EXPECT_EQ(pictures.color.paddedWidth, now.color.paddedWidth);
    }
  }
  PicturePrefetch ahead;
  std::string small = content.scaledPath("small.png");
  ahead.start({{"small.png", small}}, 0);
  TexturePictures pictures;
  EXPECT_FALSE(ahead.take("other.png", small, 64, pictures));
  EXPECT_FALSE(ahead.take("small.png", content.scaledPath("wide.png"), 64, pictures));
}

// The content folder changed (low resolution) between the prefetch and the
// texture: the texture reads the file its name now resolves to. A prefetch
// cleared unused leaves the texture to read its file itself. Nothing is
// logged for a name outside the content folder until its texture is made.
TEST_F(PicturePrefetchGl, ATextureReadsTheFileItsNameResolvesToNow) {
  content.writePicture("x.png", rgbPicture(2, 2, 0x0000FF));
  content.writeScaled("../Content-lowres/x.png", "");
  writePng(content.scaledPath("../Content-lowres/x.png"), rgbPicture(2, 2, 0x00FF00));
  content.writePicture("y.png", rgbPicture(2, 2, 0xFF0000));
  LogCapture log;
  prefetch()->startNamed({"x.png", "y.png", "../outside.png"}, 0);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(prefetch()->pending(), 2u);
  ResourcePaths::instance()->setHiRes(false);
  EXPECT_EQ(drawn(texture("x.png"))[0], 0xFF00FF00u);
  ResourcePaths::instance()->setHiRes(true);
  prefetch()->clear();
  content.writePicture("y.png", rgbPicture(2, 2, 0x00FFFF));
  EXPECT_EQ(drawn(texture("y.png"))[0], 0xFF00FFFFu);
}

TEST_F(PicturePrefetchGl, AMissingOrBrokenPrefetchedPictureFailsAsWithout) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  content.writeScaled("text.png", "GIF89a, not a PNG");
  content.writePicture("a.png", rgbPicture(2, 2, 0));
  content.writeScaled("a.png.alpha.png", "nonsense");
  content.writePicture("huge.png", rgbPicture(20000, 1, 0));
  const struct {
    const char* name;
    const char* failure;
  } cases[] = {
      {"enemies/none.png",
       "Could not read picture enemies/none.png.*Assertion failed: \\(fileFound\\), function "
       "reloadTexture, file .*src/Graphics/OpenGL/Texture2D_libpng.cpp"},
      {"text.png", "text.png.*not a PNG file.*Assertion failed: \\(isvalid\\), function reloadTexture"},
      {"a.png", "a.png.alpha.png.*Assertion failed: \\(isvalid\\), function loadAlpha"},
      {"huge.png", "huge.png.*exceed the texture limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(
        {
          prefetch()->startNamed({c.name}, 0);
          batch->getTexture(c.name, false);
        },
        c.failure);
  }
}
