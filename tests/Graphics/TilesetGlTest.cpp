// Tile sets: tile numbering across pictures, the merge of neighbouring cells
// into runs, the visible window, a tinted run drawn on a real context, and
// the quads kept while the window stays the same.
#include <gtest/gtest.h>

#include <tuple>

#include "Graphics/OpenGL/Texture2D.h"
#include "Graphics/Tileset.h"
#include "Shell/ScreenManager.h"
#include "support/GraphicsGlFixture.h"
#include "support/Screenshot.h"

namespace {

class TilesetGl : public GraphicsGlFixture {
 protected:
  TilesetGl() {
    content.writePicture("tiles.png", rgbaPicture(256, 256, 0xFFFFFFFF));  // 8 x 8 tiles of 32
    content.writePicture("more.png", rgbaPicture(64, 64, 0xFFFFFFFF));
  }
  // Draws a layer on a 256 x 256 game area with map cell (0, 0) at the top left.
  void drawLayer(Tileset& tiles, const std::vector<int32_t>& cells, int width) {
    ScreenManager::instance()->rectangle = IntRect(0, 0, 256, 256);
    quads.clear();
    batch->begin(true);
    tiles.draw(TileGrid(cells.data(), width, static_cast<int>(cells.size()) / width), Vector2D(4, 4),
               Vector2D(1, 1));
    batch->end();
  }
};

struct TileRun {
  IntRect destination;
  IntRect source;  // in texels of a 256 x 256 picture
};

TileRun tileRunOf(const RecordedQuad& q, int textureSize) {
  auto texel = [textureSize](int32_t fixed) { return static_cast<int>(fixed / (65536 / textureSize)); };
  return TileRun{IntRect(q.left, q.top, q.right - q.left, q.bottom - q.top),
             IntRect(texel(q.sLeft), texel(q.tTop), texel(q.sRight) - texel(q.sLeft),
                     texel(q.tBottom) - texel(q.tTop))};
}

}  // namespace

TEST_F(TilesetGl, PicturesNumberTheirTilesOneAfterAnother) {
  content.writePicture("odd.png", rgbaPicture(112, 112, 0xFFFFFFFF));
  Tileset tiles("tiles.png", 32, 32);
  EXPECT_EQ(tiles.getTileCount(), 64);
  tiles.addImage("odd.png");   // 3.5 tiles a side: 3 x 3 whole tiles
  tiles.addImage("more.png");
  ASSERT_EQ(tiles.getEntries().size(), 3u);
  EXPECT_EQ(tiles.getEntries()[1].firstTile, 64);
  EXPECT_EQ(tiles.getEntries()[1].tileCount, 9);
  EXPECT_EQ(tiles.getEntries()[2].firstTile, 73);
  EXPECT_EQ(tiles.getTileCount(), 77);
  EXPECT_FALSE(tiles.getEntries()[0].texture->linear);  // tiles are drawn with nearest filtering
}

TEST_F(TilesetGl, NeighbouringCellsMergeIntoRunsAsThePictureHoldsThem) {
  const struct {
    const char* name;
    std::vector<int32_t> cells;
    int width;
    std::vector<TileRun> runs;
  } cases[] = {
      {"2 x 2 block", {0, 1, 8, 9}, 2, {{IntRect(0, 0, 64, 64), IntRect(0, 0, 64, 64)}}},
      {"3 x 3 block", {0, 1, 2, 8, 9, 10, 16, 17, 18}, 3, {{IntRect(0, 0, 96, 96), IntRect(0, 0, 96, 96)}}},
      {"a run does not wrap to the next picture row",
       {7, 8},
       2,
       {{IntRect(0, 0, 32, 32), IntRect(224, 0, 32, 32)}, {IntRect(32, 0, 32, 32), IntRect(0, 32, 32, 32)}}},
      {"strips of unequal height stay apart",
       {0, 1, 8, -1},
       2,
       {{IntRect(0, 0, 32, 64), IntRect(0, 0, 32, 64)}, {IntRect(32, 0, 32, 32), IntRect(32, 0, 32, 32)}}},
      {"the same tile twice does not merge",
       {5, 5},
       2,
       {{IntRect(0, 0, 32, 32), IntRect(160, 0, 32, 32)}, {IntRect(32, 0, 32, 32), IntRect(160, 0, 32, 32)}}},
      {"empty, negative and unknown values draw nothing",
       {-1, -64, 3, 68, 1000},
       5,
       {{IntRect(64, 0, 32, 32), IntRect(96, 0, 32, 32)}}},
  };
  Tileset tiles("tiles.png", 32, 32);
  tiles.addImage("more.png");  // tiles 64 to 67
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drawLayer(tiles, c.cells, c.width);
    ASSERT_EQ(quads.size(), c.runs.size());
    for (size_t i = 0; i < quads.size(); ++i) {
      TileRun got = tileRunOf(quads[i], 256);
      EXPECT_EQ(got.destination, c.runs[i].destination) << i;
      EXPECT_EQ(got.source, c.runs[i].source) << i;
    }
  }

  // Tiles 63 and 64 continue one another, but lie in different pictures.
  drawLayer(tiles, {63, 64}, 2);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NE(quads[0].texture, quads[1].texture);
}

// The view centre in tiles lands on the centre of the game area; the window
// reaches one cell past the screen, and cells outside the map draw nothing.
TEST_F(TilesetGl, TheWindowFollowsTheViewCentre) {
  ScreenManager::instance()->rectangle = IntRect(0, 0, 1024, 768);
  content.writePicture("big.png", rgbaPicture(128, 128, 0xFFFFFFFF));
  Tileset tiles("big.png", 64, 64);
  std::vector<int32_t> cells(30 * 20, 0);  // tile 0 everywhere never merges
  TileGrid grid(cells.data(), 30, 20);
  const struct {
    Vector2D centre;
    Vector2D zoom;
    size_t quads;
    int firstX, firstY;  // top left of the first cell drawn
  } cases[] = {
      // fx = 2, fy = -1: columns 2 to 19, rows 0 to 12 (row -1 is off the map).
      {Vector2D(10, 5), Vector2D(1, 1), 18 * 13, 0, 64},
      {Vector2D(10.25f, 5), Vector2D(1, 1), 18 * 13, -16, 64},
      // fx = -5.5: the signed remainder keeps cell 0 at (0 + 5.5) x 64;
      // lastCol = int(-5.5 + 16) = 10, so columns 0 to 11.
      {Vector2D(2.5f, 5), Vector2D(1, 1), 12 * 13, 352, 64},
      // Half size: tiles of 32 pixels, fx = -6 and fy = -7; columns to 27, rows to 18.
      {Vector2D(10, 5), Vector2D(0.5f, 0.5f), 28 * 19, 192, 224},
      // Far below 1: tiles of one pixel, the whole map in view.
      {Vector2D(10, 5), Vector2D(0.001f, 0.001f), 30 * 20, 502, 379},
      // Nowhere near the map.
      {Vector2D(-100, 5), Vector2D(1, 1), 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.centre.x << " zoom " << c.zoom.x);
    quads.clear();
    batch->begin(true);
    tiles.draw(grid, c.centre, c.zoom);
    batch->end();
    ASSERT_EQ(quads.size(), c.quads);
    if (c.quads > 0) {
      EXPECT_EQ(quads[0].left, c.firstX);
      EXPECT_EQ(quads[0].top, c.firstY);
    }
  }
}

TEST_F(TilesetGl, ARunIsDrawnUnderTheGlobalTint) {
  PngSpec spec = rgbaPicture(64, 64, 0);
  spec.samples.clear();
  const uint32_t colours[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF};  // R, G, B, white
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      uint32_t c = colours[(y / 32) * 2 + x / 32];
      for (int k = 0; k < 4; ++k) spec.samples.push_back((c >> (8 * k)) & 0xFF);
    }
  }
  content.writePicture("quad.png", spec);
  Tileset tiles("quad.png", 32, 32);
  const int32_t cells[4] = {0, 1, 2, 3};
  setGlobalTint(makeColor(255, 0, 255, 255));
  clear(0xFF000000);
  batch->begin(true);
  tiles.draw(TileGrid(cells, 2, 2), Vector2D(1, 1), Vector2D(1, 1));
  batch->end();
  ASSERT_EQ(quads.size(), 1u);  // one run of 2 x 2 tiles
  EXPECT_EQ(pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(pixel(31, 31), 0xFF0000FFu);
  EXPECT_EQ(pixel(32, 0), 0xFF000000u);   // green under a magenta tint
  EXPECT_EQ(pixel(10, 40), 0xFFFF0000u);
  EXPECT_EQ(pixel(63, 63), 0xFFFF00FFu);  // white becomes the tint
}

namespace {

// A 160 x 128 frame (five by four tiles of 32) over a 24 x 16 map drawn from a
// picture whose every texel differs, by one tile set that keeps its quads and
// one that merges anew every time.
class TilesetScrollGl : public GraphicsGlFixture {
 protected:
  TilesetScrollGl() : GraphicsGlFixture(160, 128) {
    PngSpec spec = rgbaPicture(256, 256, 0);
    spec.samples.clear();
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        spec.samples.insert(spec.samples.end(), {x, y, (x * 7 + y * 13) & 0xFF, 255});
      }
    }
    content.writePicture("texels.png", spec);
    // Blocks copied from the picture (they merge into runs and strips),
    // scattered tiles and holes.
    unsigned seed = 7;
    for (int r = 0; r < 16; ++r) {
      for (int c = 0; c < 24; ++c) {
        seed = seed * 1103515245u + 12345u;
        int value = (c % 6) + (r % 5) * 8;
        if (c >= 12) value = static_cast<int>((seed >> 16) % 70) - 3;  // -3..66, some beyond the 64 tiles
        cells.push_back(value);
      }
    }
  }

  struct Drawn {
    Screenshot frame;
    std::vector<RecordedQuad> quads;
  };
  Drawn drawWith(Tileset& tiles, const Vector2D& centre, const Vector2D& zoom) {
    clear(0xFF202020);
    quads.clear();
    batch->begin(true);
    tiles.draw(TileGrid(cells.data(), 24, 16), centre, zoom);
    batch->end();
    return Drawn{Screenshot::ofFrame(160, 128), quads};
  }

  std::vector<int32_t> cells;
};

auto quadFields(const RecordedQuad& q) {
  return std::make_tuple(q.texture, q.tlX, q.tlY, q.trX, q.trY, q.blX, q.blY, q.brX, q.brY, q.sLeft,
                         q.sRight, q.tTop, q.tBottom, q.color[0], q.color[1], q.color[2], q.color[3]);
}

}  // namespace

// The view scrolls by fractions of a tile, across the edges of cells (where
// the window of cells changes and the quads are made anew), to the map's
// corner, under another tint, over a changed cell and at another zoom: every
// frame, pixels and quads, is the one the tile set draws without keeping.
TEST_F(TilesetScrollGl, KeptQuadsDrawTheFramesOfTheUncachedPath) {
  Tileset kept("texels.png", 32, 32);
  Tileset anew("texels.png", 32, 32);
  anew.setQuadCaching(false);
  const Color tinted = makeColor(200, 120, 255, 255);
  const struct {
    const char* name;
    Vector2D centre;
    float zoom;
    Color tint;
    bool changeCell;
    bool reused;
  } steps[] = {
      {"first draw", Vector2D(6.0f, 5.0f), 1, COLOR_WHITE, false, false},
      {"a fifth of a tile to the right", Vector2D(6.2f, 5.0f), 1, COLOR_WHITE, false, true},
      {"nearly the next cell", Vector2D(6.45f, 5.0f), 1, COLOR_WHITE, false, true},
      {"across the cell's edge", Vector2D(6.6f, 5.0f), 1, COLOR_WHITE, false, false},
      {"down and right inside the cell", Vector2D(6.75f, 5.25f), 1, COLOR_WHITE, false, true},
      {"back to the start", Vector2D(6.0f, 5.0f), 1, COLOR_WHITE, false, false},
      {"another tint", Vector2D(6.0f, 5.0f), 1, tinted, false, false},
      {"white again", Vector2D(6.0f, 5.0f), 1, COLOR_WHITE, false, false},
      {"standing still", Vector2D(6.0f, 5.0f), 1, COLOR_WHITE, false, true},
      {"a cell in view changed", Vector2D(6.0f, 5.0f), 1, COLOR_WHITE, true, false},
      {"the map's top left corner in view", Vector2D(2.0f, 1.5f), 1, COLOR_WHITE, false, false},
      {"further past the corner", Vector2D(1.8f, 1.4f), 1, COLOR_WHITE, false, true},
      {"random tiles", Vector2D(17.3f, 9.6f), 1, COLOR_WHITE, false, false},
      {"twice the size", Vector2D(17.3f, 9.6f), 2, COLOR_WHITE, false, false},
      {"twice the size, moved a little", Vector2D(17.4f, 9.7f), 2, COLOR_WHITE, false, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.changeCell) cells[5 + 5 * 24] = 63;
    setGlobalTint(step.tint);
    const Vector2D zoom(step.zoom, step.zoom);
    Drawn withKept = drawWith(kept, step.centre, zoom);
    EXPECT_EQ(kept.reusedLastQuads(), step.reused);
    Drawn withoutKept = drawWith(anew, step.centre, zoom);
    ASSERT_FALSE(withKept.quads.empty());
    ASSERT_EQ(withKept.quads.size(), withoutKept.quads.size());
    for (size_t i = 0; i < withKept.quads.size(); ++i) {
      EXPECT_EQ(quadFields(withKept.quads[i]), quadFields(withoutKept.quads[i])) << "quad " << i;
    }
    EXPECT_TRUE(withKept.frame.rgb == withoutKept.frame.rgb);
  }

  // A long scroll right and down, a few pixels a frame as a walking hero
  // moves the view, compared frame by frame.
  setGlobalTint(COLOR_WHITE);
  int reusedFrames = 0;
  for (int frame = 0; frame < 60; ++frame) {
    SCOPED_TRACE(frame);
    const Vector2D centre(3.0f + 0.11f * static_cast<float>(frame), 2.5f + 0.05f * static_cast<float>(frame));
    Drawn withKept = drawWith(kept, centre, Vector2D(1, 1));
    if (kept.reusedLastQuads()) ++reusedFrames;
    Drawn withoutKept = drawWith(anew, centre, Vector2D(1, 1));
    ASSERT_EQ(withKept.quads.size(), withoutKept.quads.size());
    for (size_t i = 0; i < withKept.quads.size(); ++i) {
      ASSERT_EQ(quadFields(withKept.quads[i]), quadFields(withoutKept.quads[i])) << "quad " << i;
    }
    ASSERT_TRUE(withKept.frame.rgb == withoutKept.frame.rgb);
  }
  EXPECT_GT(reusedFrames, 30);  // most frames stay inside their window of cells
}
