// The cell rectangles of the map-changing objects: how they are cut from an
// object's centre and size, that they never write outside the map, and the
// solid-or-free rule of guards and smashable objects.
#include <gtest/gtest.h>

#include <memory>

#include "Core/Environment.h"
#include "Core/Map.h"
#include "Objects/TileRect.h"
#include "support/FlagMap.h"
#include "support/GameArea.h"

TEST(TileRect, TruncatesTowardZero) {
  struct Case {
    Vector2D centre, size;
    int top, left, width, height;
  } cases[] = {
      {{10.5f, 10.0f}, {1, 2}, 9, 10, 1, 2},
      {{3.0f, 2.5f}, {2.9f, 3.0f}, 1, 1, 2, 3},
      {{0.2f, 0.2f}, {1, 1}, 0, 0, 1, 1},  // -0.3 truncates to 0
      {{-1.0f, 5.0f}, {1, 0.5f}, 4, -1, 1, 0},
  };
  for (const Case& c : cases) {
    TileRect r = TileRect::around(c.centre, c.size);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.height, c.height);
  }
  EXPECT_TRUE(TileRect(0, 0, 3, 0).isEmpty());
}

TEST(TileRect, ChangesOnlyTheCellsInsideTheMap) {
  GameArea area(960, 640);
  Environment env(flagMap({"....", "....", "...."}), 32, 32);
  // Over the top-left corner and beyond the right edge: written where the
  // map is, nothing (and no stop) where it is not.
  TileRect(-2, -1, 3, 4).fillFlags(&env, 1);
  TileRect(1, 3, 5, 1).fillFlags(&env, 4);
  std::string flags;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) flags += std::to_string(env.getFlags(c, r));
    flags += "/";
  }
  EXPECT_EQ(flags, "1100/1104/0000/");
  int visited = 0;
  TileRect(0, 0, 1 << 30, 1 << 30).forEachCell(&env, [&](int, int) { ++visited; });
  EXPECT_EQ(visited, 12);
}

TEST(TileRect, FollowsSolidityOnlyFromAFreeOrSolidCorner) {
  GameArea area(960, 640);
  struct Case {
    const char* rows[2];
    bool solid;
    const char* expected;
  } cases[] = {
      {{"..", ".H"}, true, "11/11"},   // free corner: made solid, ladders too
      {{"#.", ".."}, false, "00/00"},  // solid corner: freed
      {{"..", ".."}, false, "00/00"},  // already free
      {{"H.", ".."}, true, "20/00"},   // a ladder in the corner: left alone
      {{"-.", ".."}, true, "-10/00"},  // a cell without a flag: left alone
  };
  for (const Case& c : cases) {
    Environment env(flagMap({c.rows[0], c.rows[1]}), 32, 32);
    TileRect(0, 0, 2, 2).followSolidity(&env, c.solid);
    std::string flags = std::to_string(env.getFlags(0, 0)) + std::to_string(env.getFlags(1, 0)) + "/" +
                        std::to_string(env.getFlags(0, 1)) + std::to_string(env.getFlags(1, 1));
    EXPECT_EQ(flags, c.expected) << c.rows[0] << "|" << c.rows[1];
  }
}
