/*
 * Checks a grid of tile and flag layers: how a cell is addressed, who owns the arrays, and how the
 * bounds rules differ between reads and writes. A read outside the grid returns a fixed value,
 * while a write outside it stops the program at a check. The layers are filled with consecutive
 * numbers, so a value read back shows the array and index it came from.
 */
#include <gtest/gtest.h>

#include "Core/Map.h"

namespace {

// The array comes from new[] and its ownership passes to the Map that receives it.
int32_t* layer(int cells, int32_t first) {
  int32_t* values = new int32_t[cells];
  for (int i = 0; i < cells; ++i) values[i] = first + i;
  return values;
}

}  // namespace

// With width 3, cell (column, row) sits at index row * 3 + column: (0, 1) is index 3 and reads 100
// + 3 = 103.
TEST(Map, LayersAreRowMajorAndReplacingOneFreesTheOld) {
  Map map(3, 2);
  EXPECT_EQ(map.getTilesArray(), nullptr);
  EXPECT_EQ(map.getFlagsArray(), nullptr);
  map.setTiles(layer(6, 0));
  map.setTiles(layer(6, 100));  // the first array is freed (the sanitizer build checks)
  map.setTiles2(layer(6, 200));
  map.setFlagsArray(layer(6, 300));
  map.setFlags2Array(layer(6, 400));
  EXPECT_EQ(map.getTile(0, 0), 100);
  EXPECT_EQ(map.getTile(2, 0), 102);
  EXPECT_EQ(map.getTile(0, 1), 103);
  EXPECT_EQ(map.getTile2(1, 1), 204);
  EXPECT_EQ(map.getFlags(2, 1), 305);
  EXPECT_EQ(map.getFlags2(0, 1), 403);

  map.setTile(2, 1, -7);
  map.setFlags(2, 1, 13);
  EXPECT_EQ(map.getTilesArray()[5], -7);
  EXPECT_EQ(map.getFlagsArray()[5], 13);
}

// A row above the map decides before the column does: (-5, -1) is free, while (-1, 0) is solid.
TEST(Map, ReadsOutsideTheMapGiveTheOutOfMapValues) {
  Map map(4, 3);
  map.setTiles(layer(12, 10));
  map.setFlagsArray(layer(12, 50));
  struct Case {
    int column, row, flag;
  } cases[] = {
      {-1, 0, FLAG_SOLID}, {4, 1, FLAG_SOLID},  {0, 3, FLAG_SOLID},   {3, 99, FLAG_SOLID},
      {0, -1, FLAG_FREE},  {-5, -1, FLAG_FREE}, {2, -100, FLAG_FREE}, {1000000, 0, FLAG_SOLID},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map.getFlags(c.column, c.row), c.flag) << c.column << "," << c.row;
    EXPECT_EQ(map.getTile(c.column, c.row), Map::OUTSIDE_TILE) << c.column << "," << c.row;
  }
  // Layers never handed in read like the outside.
  EXPECT_EQ(map.getTile2(1, 1), Map::OUTSIDE_TILE);
  EXPECT_EQ(map.getFlags2(1, 1), FLAG_SOLID);
  // The corners inside are the array's.
  EXPECT_EQ(map.getFlags(0, 0), 50);
  EXPECT_EQ(map.getFlags(3, 2), 61);
}

// Each case breaks one bound, so the message has to name that coordinate's check. EXPECT_DEATH
// runs the write in a child process, which leaves this map intact for the next case.
TEST(MapDeathTest, WritesOutsideTheMapStopWithTheCheckThatFailed) {
  Map map(4, 3);
  map.setTiles(layer(12, 0));
  map.setFlagsArray(layer(12, 0));
  struct Case {
    int x, y;
    const char* expression;
  } cases[] = {
      {4, 0, "!\\(x < 0 \\|\\| x >= this->width\\)"},
      {-1, 0, "!\\(x < 0 \\|\\| x >= this->width\\)"},
      {0, 3, "!\\(y < 0 \\|\\| y >= this->height\\)"},
      {0, -1, "!\\(y < 0 \\|\\| y >= this->height\\)"},
  };
  for (const Case& c : cases) {
    EXPECT_DEATH(map.setFlags(c.x, c.y, 1),
                 std::string("\\(") + c.expression + "\\), function setFlags, file .*Map\\.cpp");
    EXPECT_DEATH(map.setTile(c.x, c.y, 1),
                 std::string("\\(") + c.expression + "\\), function setTile, file .*Map\\.cpp");
  }
}
