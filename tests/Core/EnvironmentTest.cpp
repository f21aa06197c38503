/*
 * Checks the arithmetic that links map tiles to view pixels and that stops moving boxes at walls
 * and floors. Each test first creates a GameArea, whose pixel size decides how many tiles the view
 * spans, and then builds an Environment around a new Map. Maps with terrain are drawn as rows of
 * characters, which flagMap turns into cell flags. Positions are in tiles, with y growing
 * downwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "Core/Environment.h"
#include "Core/Map.h"
#include "support/FlagMap.h"
#include "support/GameArea.h"

namespace {

// A 16 x 10 free map with the given rows drawn in.
std::vector<std::string> rowsWith(const std::map<int, std::string>& drawn) {
  // A drawn row replaces the whole free row, so it has to be 16 characters wide itself. The key is
  // the row counted from the top and must be 0 to 9, since the index is not checked.
  std::vector<std::string> rows(10, std::string(16, '.'));
  for (const auto& row : drawn) rows[static_cast<size_t>(row.first)] = row.second;
  return rows;
}

}  // namespace

TEST(Environment, BoundsKeepTheViewInsideTheMapOrPinItToTheCentre) {
  GameArea area(960, 640);  // 30 x 20 tiles of 32 pixels
  struct Case {
    int mapWidth, mapHeight;
    // Half the view is 15 x 10 tiles, so a 100 x 50 map gives the minimum (15, 10) and the maximum
    // (100 - 15, 50 - 10) = (85, 40).
    Vector2D min, max;
  } cases[] = {
      {100, 50, {15, 10}, {85, 40}},
      {30, 50, {15, 10}, {15, 40}},  // exactly as wide as the view: never scrolls sideways
      {20, 12, {10, 6}, {10, 6}},    // smaller than the view: pinned to the map's centre
  };
  for (const Case& c : cases) {
    Environment env(new Map(c.mapWidth, c.mapHeight), 32, 32);
    EXPECT_EQ(env.getMinBounds(), c.min) << c.mapWidth << "x" << c.mapHeight;
    EXPECT_EQ(env.getMaxBounds(), c.max) << c.mapWidth << "x" << c.mapHeight;
  }
  // The bounds are those of zoom 1, whatever the zoom later.
  Environment env(new Map(100, 50), 32, 32);
  // At zoom 2 the area shows only 15 x 10 tiles, so bounds worked out again would start at (7.5,
  // 5).
  env.setZoom(Vector2D(2, 2));
  EXPECT_EQ(env.getMinBounds(), Vector2D(15, 10));
}

TEST(Environment, CameraAndConversions) {
  GameArea area(960, 640);
  // Tiles of 32 x 16 pixels make the view 30 x 40 tiles, so the bounds here run from (15, 20) to
  // (85, 30).
  Environment env(new Map(100, 50), 32, 16);
  struct Case {
    Vector2D position, offset, zoom;
    Vector2D origin;
    // With zoom (2, 1), world (51.5, 24) lies (1.5, -1) tiles from the origin (50, 25), which
    // gives 1.5 * 32 * 2 = 96 and -1 * 16 * 1 = -16 pixels.
    Vector2D world, view;
  } cases[] = {
      {{50, 25}, {0, 0}, {1, 1}, {50, 25}, {50, 25}, {0, 0}},
      {{50, 25}, {0, 0}, {1, 1}, {50, 25}, {51.5f, 25}, {48, 0}},
      {{50, 25}, {0, 0}, {2, 1}, {50, 25}, {51.5f, 24}, {96, -16}},
      {{50, 25}, {1, -1}, {1, 1}, {51, 24}, {51, 24}, {0, 0}},
      {{0, 0}, {0, 0}, {1, 1}, {15, 20}, {15, 20}, {0, 0}},  // raised to the minimum bounds
      {{99, 49}, {0, 0}, {1, 1}, {85, 30}, {85.5f, 30}, {16, 0}},
      // Halves round away from zero: 0.5 px either way.
      {{50, 25}, {0, 0}, {1, 1}, {50, 25}, {50 - 1.0f / 64, 25 + 1.0f / 32}, {-1, 1}},
  };
  for (const Case& c : cases) {
    env.setPosition(c.position);
    env.setOffset(c.offset);
    env.setZoom(c.zoom);
    EXPECT_EQ(env.getViewOrigin(), c.origin);
    EXPECT_EQ(env.worldToView(c.world), c.view) << c.world.x << "," << c.world.y;
  }
  env.setZoom(Vector2D(2, 3));
  EXPECT_EQ(env.tilesToPixels(Vector2D(1.5f, -2)), Vector2D(96, -96));
  EXPECT_EQ(env.tilesToPixels(Vector2D(-1.0f / 128, 0)), Vector2D(-1, 0));  // -0.5 px
  // Neither pixelsToTiles nor snapToPixels uses the zoom.
  EXPECT_EQ(env.pixelsToTiles(Vector2D(48, -8)), Vector2D(1.5f, -0.5f));
  Vector2D length(96, 40);
  env.pixelsToTilesInPlace(length);
  EXPECT_EQ(length, Vector2D(3, 2.5f));
  // In pixels the point is (32.51, -0.49), which rounds to (33, 0), and 33 / 32 is 1 + 1/32 tiles.
  EXPECT_EQ(env.snapToPixels(Vector2D(0.51f / 32 + 1, -0.49f / 16)), Vector2D(1 + 1.0f / 32, 0));
}

TEST(Environment, RectHasFlagLooksAtTheCellsUnderTheRectangleOnly) {
  GameArea area(960, 640);
  // The first vector is the rectangle's top left corner and its far edges are exclusive: from y 3
  // with height 1 it covers row 3 alone, and with height 1.01 it also reaches the deadly cell (2,
  // 4).
  Environment env(flagMap(rowsWith({{3, "...x.!.........."}, {4, "..x............."}})), 32, 32);
  EXPECT_TRUE(env.rectHasFlag(Vector2D(2.5f, 3.0f), Vector2D(1, 1), FLAG_DEADLY));   // (3, 3)
  EXPECT_FALSE(env.rectHasFlag(Vector2D(2.5f, 3.0f), Vector2D(1, 1), FLAG_HURTING));  // column 5
  EXPECT_FALSE(env.rectHasFlag(Vector2D(1.0f, 3.0f), Vector2D(2, 1), FLAG_DEADLY));   // row 4 not
  EXPECT_TRUE(env.rectHasFlag(Vector2D(1.0f, 3.0f), Vector2D(2, 1.01f), FLAG_DEADLY));
  EXPECT_FALSE(env.rectHasFlag(Vector2D(3.0f, 3.0f), Vector2D(0, 1), FLAG_DEADLY));   // no cell
  // A rectangle far beyond the map reads the out-of-map cells, and no memory.
  EXPECT_TRUE(env.rectHasFlag(Vector2D(-1e9f, 2), Vector2D(2e9f, 1), FLAG_SOLID));
  // The map is almost entirely free, so false here shows that a NaN corner selects no cell at all.
  EXPECT_FALSE(env.rectHasFlag(Vector2D(NAN, 2), Vector2D(1, 1), FLAG_FREE));
}

TEST(Environment, ClipMovementAgainstSolidLadderAndSlideTiles) {
  GameArea area(960, 640);
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    // Falls and rises measure from different lines. For this box of height 1 a fall ends with the
    // centre a full tile above the floor (4.2 + 1.8 = 6 over row 7), while a rise ends with it
    // half a tile below the ceiling (5 - 2.5 = 2.5 under row 1, whose lower side is at 2).
    Vector2D centre, size, move, clipped;
  } cases[] = {
      {"a fall stops with the foot line on top of a solid row",
       rowsWith({{7, "################"}}), {3.5f, 4.2f}, {1, 1}, {0, 2.3f}, {0, 1.8f}},
      {"a fall goes on through the platform row the foot line is in",
       rowsWith({{5, "================"}, {6, "################"}}), {3.5f, 4.3f}, {1, 1},
       {0, 1.0f}, {0, 0.7f}},
      {"ladders and damage cells stop no fall",
       rowsWith({{5, "HHHHHHHHHHHHHHHH"}, {6, "xxxxxxxxxxxxxxxx"}, {7, "!!!!!!!!!!!!!!!!"}}),
       {3.5f, 3.5f}, {1, 1}, {0, 4.0f}, {0, 4.0f}},
      {"a slide and a cell without a flag tile stop falls",
       rowsWith({{6, ">>>>>>>>>>>>>>>>"}}), {3.5f, 4.5f}, {1, 1}, {0, 3.0f}, {0, 0.5f}},
      {"", rowsWith({{6, "----------------"}}), {3.5f, 4.5f}, {1, 1}, {0, 3.0f}, {0, 0.5f}},
      {"a rise passes firm ground",
       rowsWith({{1, "################"}, {3, "================"}}), {3.5f, 5.0f}, {1, 1},
       {0, -2.0f}, {0, -2.0f}},
      {"a rise stops with the top edge under a solid row",
       rowsWith({{1, "################"}, {3, "================"}}), {3.5f, 5.0f}, {1, 1},
       {0, -3.0f}, {0, -2.5f}},
      {"a rise passes slides", rowsWith({{3, ">>>>>>>>>>>>>>>>"}}), {3.5f, 5.0f}, {1, 1},
       {0, -2.0f}, {0, -2.0f}},
      {"the right edge stops 0.001 short of a wall",
       rowsWith({{5, "...........#...."}}), {10.3f, 5.5f}, {1, 1}, {0.3f, 0}, {0.199f, 0}},
      {"a fast box does not pass through a wall one tile thick",
       rowsWith({{5, ".....#.........."}}), {2.5f, 5.5f}, {1, 1}, {5.0f, 0}, {1.999f, 0}},
      {"slides stop sideways moves", rowsWith({{5, ".....<.........."}}), {2.5f, 5.5f}, {1, 1},
       {5.0f, 0}, {1.999f, 0}},
      {"ladders do not", rowsWith({{5, ".....H.........."}}), {2.5f, 5.5f}, {1, 1}, {5.0f, 0},
       {5.0f, 0}},
      {"the left edge stops on the right side of a wall",
       rowsWith({{5, "..#............."}, {6, "..#............."}}), {5.5f, 5.5f}, {1, 1},
       {-2.5f, 0}, {-2.0f, 0}},
      {"a box standing in a wall is pushed out of it", rowsWith({{5, ".....#.........."}}),
       {5.5f, 5.5f}, {1, 1}, {0, 0}, {-0.501f, 0}},
      {"the side of the map is a wall", rowsWith({}), {0.5f, 5.5f}, {1, 1}, {-1.0f, 0}, {0, 0}},
      {"the bottom of the map is a floor", rowsWith({}), {3.5f, 8.5f}, {1, 1}, {0, 2.0f},
       {0, 0.5f}},
      {"a box may rise out of the top of the map", rowsWith({}), {3.5f, 0.5f}, {1, 1},
       {0, -2.0f}, {0, -2.0f}},
  };
  for (const Case& c : cases) {
    Environment env(flagMap(c.rows), 32, 32);
    // The result is the movement still allowed, not a new position. It can be non-zero for a zero
    // move: a box centred at x 5.5 inside the wall of column 5 gets -0.501.
    Vector2D clipped = env.clipMovement(c.centre, c.size, c.move);
    EXPECT_NEAR(clipped.x, c.clipped.x, 1e-5) << c.what;
    EXPECT_NEAR(clipped.y, c.clipped.y, 1e-5) << c.what;
  }
}

TEST(Environment, ClipMovementCopesWithMovesBeyondAnyMap) {
  GameArea area(960, 640);
  Environment env(flagMap(rowsWith({{7, "################"}})), 32, 32);
  const float inf = std::numeric_limits<float>::infinity();
  // Huge moves end at the first wall instead of stepping for ever.
  EXPECT_NEAR(env.clipMovement(Vector2D(3.5f, 4.2f), Vector2D(1, 1), Vector2D(0, 1e30f)).y, 1.8f,
              1e-5);
  // The box comes to rest against the map's left side: 3.5 - 3 = 0.5, which puts its left edge at
  // 0.
  Vector2D across = env.clipMovement(Vector2D(3.5f, 4.5f), Vector2D(1, 1), Vector2D(-1e30f, 0));
  EXPECT_NEAR(across.x, -3.0f, 1e-5);
  // Nonsense in, no movement out.
  EXPECT_EQ(env.clipMovement(Vector2D(3.5f, 4.5f), Vector2D(1, 1), Vector2D(NAN, inf)),
            Vector2D(0, 0));
  // The move itself is finite, but a NaN in the centre's x cancels the y part as well.
  EXPECT_EQ(env.clipMovement(Vector2D(NAN, 4.5f), Vector2D(1, 1), Vector2D(1, 1)), Vector2D(0, 0));
}

TEST(Environment, TileQueriesGoToTheMap) {
  GameArea area(960, 640);
  // The pointer is kept after the Environment has taken the map, so that writes made through env
  // can be checked on the Map itself.
  Map* map = flagMap(rowsWith({{2, "..#............."}}));
  Environment env(map, 32, 32);
  EXPECT_EQ(env.getMapWidth(), 16);
  EXPECT_EQ(env.getMapHeight(), 10);
  EXPECT_EQ(env.getFlags(2, 2), FLAG_SOLID);
  env.setFlags(2, 2, FLAG_FREE);
  env.setTile(3, 3, 42);
  EXPECT_EQ(map->getFlags(2, 2), FLAG_FREE);
  EXPECT_EQ(env.getTile(3, 3), 42);
  EXPECT_EQ(env.getFlags(-1, 5), FLAG_SOLID);
}
