// The sprite batcher on a real GLES 1.1 context: the vertices it writes, where
// it flushes, and that what it draws reaches the frame.
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <tuple>
#include <limits>

#include "Graphics/OpenGL/Texture2D.h"
#include "support/GraphicsGlFixture.h"

namespace {

class BatcherGl : public GraphicsGlFixture {
 protected:
  Texture2D* picture(const std::string& name, int w, int h, uint32_t rgba) {
    content.writePicture(name, rgbaPicture(w, h, rgba));
    return texture(name);
  }
  void quad(Texture2D* t) { batch->batchDraw(t, IntRect(0, 0, 4, 4), IntRect(0, 0, 4, 4), COLOR_WHITE); }
};

}  // namespace

TEST_F(BatcherGl, RectangleFormWritesTwoTrianglesWithFixedPointCoordinates) {
  Texture2D* t = picture("wide.png", 256, 16, 0xFFFFFFFF);
  ASSERT_EQ(t->log2Width, 8.0f);
  ASSERT_EQ(t->log2Height, 4.0f);
  batch->begin(true);
  batch->batchDraw(t, IntRect(10, 20, 30, 40), IntRect(64, 0, 32, 16), 0x11223344u);
  ASSERT_EQ(batch->getVertexCount(), 6);
  const BatchVertex* v = batch->getVertices();
  const int corners[6][2] = {{10, 60}, {40, 60}, {10, 20}, {40, 60}, {10, 20}, {40, 20}};
  const int32_t s[6] = {16384, 24576, 16384, 24576, 16384, 24576};  // 64 << 8, 96 << 8
  const int32_t tc[6] = {65536, 65536, 0, 65536, 0, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(v[i].x, corners[i][0]) << i;
    EXPECT_EQ(v[i].y, corners[i][1]) << i;
    EXPECT_EQ(v[i].z, 0);
    EXPECT_EQ(v[i].s, s[i]) << i;
    EXPECT_EQ(v[i].t, tc[i]) << i;
    const uint8_t rgba[4] = {0x44, 0x33, 0x22, 0x11};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(v[i].color[c], rgba[c]);
  }
  batch->end();
  EXPECT_EQ(batch->getVertexCount(), 0);
}

TEST_F(BatcherGl, TransformedFormRotatesAndScalesAboutTheOrigin) {
  Texture2D* t = picture("t.png", 16, 32, 0xFFFFFFFF);
  const float pi = 3.14159265358979f;
  batch->begin(true);
  // A quarter turn about the centre of a 10 x 20 source at (100, 100).
  batch->batchDraw(t, Vector2D(100, 100), IntRect(0, 0, 10, 20), COLOR_WHITE, pi / 2,
                   Vector2D(5, 10), Vector2D(1, 1));
  // No turn, no origin: the rectangle (30, 40, 10, 20).
  batch->batchDraw(t, Vector2D(30, 40), IntRect(0, 0, 10, 20), COLOR_WHITE, 0, Vector2D(0, 0),
                   Vector2D(1, 1));
  // Mirrored by a negative scale about its origin (2, 0).
  batch->batchDraw(t, Vector2D(50, 50), IntRect(0, 0, 10, 20), COLOR_WHITE, 0, Vector2D(2, 0),
                   Vector2D(-1, 2));
  batch->end();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].tlX, 110);
  EXPECT_EQ(quads[0].tlY, 95);
  EXPECT_EQ(quads[0].brX, 90);
  EXPECT_EQ(quads[0].brY, 105);
  EXPECT_EQ(quads[1].left, 30);
  EXPECT_EQ(quads[1].top, 40);
  EXPECT_EQ(quads[1].right, 40);
  EXPECT_EQ(quads[1].bottom, 60);
  EXPECT_EQ(quads[2].tlX, 52);
  EXPECT_EQ(quads[2].trX, 42);
  EXPECT_EQ(quads[2].brY, 90);
}

TEST_F(BatcherGl, FlushesOnTextureChangeAndAtEndOnly) {
  Texture2D* a = picture("a.png", 4, 4, 0xFFFFFFFF);
  Texture2D* b = picture("b.png", 4, 4, 0xFFFFFFFF);
  batch->flush();  // nothing queued: no draw call
  batch->begin(true);
  quad(a);
  quad(a);
  quad(b);
  quad(a);
  EXPECT_EQ(drawCalls, (std::vector<int>{12, 6}));
  batch->end();
  EXPECT_EQ(drawCalls, (std::vector<int>{12, 6, 6}));
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[0].texture, a->glName);
  EXPECT_EQ(quads[2].texture, b->glName);
  EXPECT_EQ(quads[3].texture, a->glName);
  EXPECT_TRUE(quads[0].blend);

  // A new batch always starts a new run, with its own blending.
  quads.clear();
  batch->begin(false);
  quad(a);
  batch->end();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FALSE(quads[0].blend);
}

TEST_F(BatcherGl, AFullBatchIsDrawnAndTheNextQuadStartsAnother) {
  Texture2D* a = picture("a.png", 4, 4, 0xFFFFFFFF);
  batch->begin(true);
  for (int i = 0; i < 3333; ++i) quad(a);
  EXPECT_TRUE(drawCalls.empty());  // 3333 quads fit
  EXPECT_EQ(batch->getVertexCount(), 19998);
  quad(a);
  EXPECT_EQ(drawCalls, (std::vector<int>{19998}));
  batch->end();
  EXPECT_EQ(drawCalls, (std::vector<int>{19998, 6}));
}

// Quads written before and handed back moved (what a tile layer keeps) reach
// GL as batchDraw would write them moved, flushed at the same points: at a
// change of texture and where the queue is full, here in the middle of them.
TEST_F(BatcherGl, KeptQuadsAreBatchedAsTheQuadsDrawnMoved) {
  Texture2D* a = picture("a.png", 64, 64, 0xFFFFFFFF);
  Texture2D* b = picture("b.png", 32, 32, 0xFFFFFFFF);
  const int kept = 20;
  auto rectangle = [](int k, int dx, int dy) { return IntRect(k * 3 + dx, k * 2 + dy, 8 + k, 4); };
  auto source = [](int k) { return IntRect(k, 2 * k, 4, 4); };
  const Color colour = 0x80402010u;
  // The quads as the batch wrote them, taken out of a batch of their own.
  std::vector<BatchVertex> written;
  batch->begin(true);
  for (int k = 0; k < kept; ++k) {
    batch->batchDraw(a, rectangle(k, 0, 0), source(k), colour);
    written.insert(written.end(), batch->getVertices() + batch->getVertexCount() - 6,
                   batch->getVertices() + batch->getVertexCount());
  }
  batch->end();

  auto run = [&](bool handedBack) {
    drawCalls.clear();
    quads.clear();
    batch->begin(true);
    batch->batchDraw(b, IntRect(0, 0, 4, 4), IntRect(0, 0, 4, 4), COLOR_WHITE);
    for (int i = 0; i < 3320; ++i) quad(a);  // 3320 of a queued: 13 more fit
    if (handedBack) {
      batch->batchQuads(a, written.data(), kept, -7, 300);
    } else {
      for (int k = 0; k < kept; ++k) batch->batchDraw(a, rectangle(k, -7, 300), source(k), colour);
    }
    batch->end();
  };
  run(false);
  const std::vector<int> drawnCalls = drawCalls;
  const std::vector<RecordedQuad> drawnQuads = quads;
  run(true);
  EXPECT_EQ(drawnCalls, (std::vector<int>{6, 19998, 42}));
  EXPECT_EQ(drawCalls, drawnCalls);
  ASSERT_EQ(quads.size(), drawnQuads.size());
  for (size_t i = quads.size() - kept; i < quads.size(); ++i) {
    const RecordedQuad& got = quads[i];
    const RecordedQuad& want = drawnQuads[i];
    EXPECT_EQ(std::make_tuple(got.texture, got.tlX, got.tlY, got.brX, got.brY, got.sLeft, got.tBottom),
              std::make_tuple(want.texture, want.tlX, want.tlY, want.brX, want.brY, want.sLeft, want.tBottom))
        << i;
    EXPECT_EQ(0, std::memcmp(got.color, want.color, 4)) << i;
  }
}

TEST_F(BatcherGl, QueuedQuadsAreDrawnBeforeTheirTextureGoesOrANewBatchBegins) {
  Texture2D* a = picture("a.png", 4, 4, 0xFFFFFFFF);
  content.writePicture("temp.png", rgbaPicture(4, 4, 0xFFFFFFFF));
  Texture2D* temp = batch->getTexture("temp.png", false);
  temp->retain();
  batch->begin(true);
  quad(temp);
  temp->release();  // the last reference: the texture is deleted
  EXPECT_EQ(drawCalls, (std::vector<int>{6}));
  batch->end();

  // Drawn outside a batch, then a batch begins.
  quad(a);
  batch->begin(true);
  EXPECT_EQ(drawCalls, (std::vector<int>{6, 6}));
  EXPECT_EQ(quads.back().texture, a->glName);
  batch->end();
}

TEST_F(BatcherGl, CoordinatesOutsideTheShortRangeAreClampedAndNegativeSourcesScroll) {
  Texture2D* t = picture("c.png", 256, 16, 0xFFFFFFFF);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  batch->begin(true);
  batch->batchDraw(t, IntRect(40000, -40000, 10, 10), IntRect(-64, 0, 32, 16), COLOR_WHITE);
  batch->batchDraw(t, Vector2D(nan, 1e9f), IntRect(0, 0, 4, 4), COLOR_WHITE, 0, Vector2D(0, 0),
                   Vector2D(1, 1));
  batch->end();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].left, 32767);
  EXPECT_EQ(quads[0].top, -32768);
  EXPECT_EQ(quads[0].sLeft, -16384);  // -64 << 8
  EXPECT_EQ(quads[0].sRight, -8192);
  EXPECT_EQ(quads[1].left, 0);
  EXPECT_EQ(quads[1].top, 32767);
}

// What the batch draws reaches the frame: blended over the background by the
// texel's alpha, or written as it stands when blending is off.
TEST_F(BatcherGl, DrawsSpritesBlendedOrOpaque) {
  PngSpec spec = rgbaPicture(2, 1, 0);
  spec.samples = {255, 0, 0, 0, 0, 255, 0, 255};  // transparent red, opaque green
  content.writePicture("s.png", spec);
  Texture2D* t = texture("s.png");
  t->setTexParameters(false, false);
  const uint32_t blue = 0xFFFF0000u;
  clear(blue);
  batch->begin(true);
  batch->batchDraw(t, IntRect(0, 0, 8, 4), IntRect(0, 0, 2, 1), COLOR_WHITE);
  batch->end();
  EXPECT_EQ(pixel(1, 1), blue);
  EXPECT_EQ(pixel(6, 1), 0xFF00FF00u);
  EXPECT_EQ(pixel(9, 1), blue);  // outside the quad

  batch->begin(false);
  batch->batchDraw(t, IntRect(0, 10, 8, 4), IntRect(0, 0, 2, 1), 0xFFFFFF00u);  // tinted cyan
  batch->end();
  EXPECT_EQ(pixel(1, 11), 0x00000000u);  // red x cyan, alpha 0, written as is
  EXPECT_EQ(pixel(6, 11), 0xFF00FF00u);
}

TEST(BatcherDeathTest, EndWithoutBeginStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TextureManager* batch = TextureManager::instance();
  batch->begin(true);
  batch->end();
  EXPECT_DEATH(batch->end(), "Assertion failed: \\(this->beginCalled\\), function end, file "
                             ".*src/Graphics/OpenGL/TextureManager.cpp");
}
