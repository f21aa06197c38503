// The world objects in a running level: the factory makes each of them from
// its TMX type, and the map changes of doors, gates and guards come back
// after a saved level state is loaded into a freshly loaded level.
#include <gtest/gtest.h>

#include <sstream>

#include "Core/Environment.h"
#include "Core/Map.h"
#include "support/LevelFixture.h"
#include "support/StandInWorld.h"

namespace {

// Takes tiles and writes pixels at 32 to a tile, with x and y as the top-left corner: object(4, 9,
// 1, 2, ...) gives x 128, y 288, width 32 and height 64.
std::string object(int column, int row, int width, int height, const PropertyMap& properties) {
  std::string text = "<object x=\"" + std::to_string(column * 32) + "\" y=\"" + std::to_string(row * 32) +
                     "\" width=\"" + std::to_string(width * 32) + "\" height=\"" + std::to_string(height * 32) +
                     "\"><properties>";
  // Names and values go in unescaped, so they must not hold quotes, ampersands or angle brackets.
  for (const auto& p : properties) text += "<property name=\"" + p.first + "\" value=\"" + p.second + "\"/>";
  return text + "</properties></object>\n";
}

class WorldObjectsGl : public LevelFixture {
 protected:
  // Joins the flags of one column from top to bottom, both rows included. Flags of one digit give
  // one character a row, so two solid cells read "11".
  std::string cells(LevelManager* level, int column, int firstRow, int lastRow) const {
    std::string text;
    for (int r = firstRow; r <= lastRow; ++r) text += std::to_string(level->getEnvironment()->getFlags(column, r));
    return text;
  }
  // The door's column, the gate's slot and the guard's area.
  std::string barriers(LevelManager* level) const {
    // These columns and rows repeat the places of the three objects in the saved-level test and
    // must change along with them.
    return cells(level, 4, 9, 10) + "/" + cells(level, 8, 8, 10) + "/" + cells(level, 12, 8, 10);
  }
};

}  // namespace

TEST(WorldObjectsFactoryGl, MakesEachTypeWithItsKind) {
  StandInWorld world;
  struct Case {
    const char* type;
    PropertyMap properties;
    int kind;
  } cases[] = {
      {"door", {}, 13},
      {"fakeWall", {{"direction", "up"}}, 5},
      {"gate", {{"image", "objects/gate.png"}}, 33},
      {"guard", {{"image", "objects/guard.png"}, {"blockImage", "objects/guard_block.png"}}, 14},
      {"tilesRegion", {}, 36},
      {"magicCheck", {{"image", "objects/magic_orb.png"}}, 34},
      {"smashableObject", {{"image", "objects/jar.png"}}, 37},
      {"friend", {}, 15},
      {"guidedTour", {{"sequence", "1"}}, 0},
      {"jumpDevice", {}, 6},
      {"tip", {{"hudTip", "tipJump"}}, 11},
  };
  ObjectRepository repository;
  for (const Case& c : cases) {
    PropertyMap properties = c.properties;
    // The factory chooses the class by this property, so it is added to a copy of the case's own
    // properties.
    properties["type"] = c.type;
    GameObject* made = repository.createObject(Vector2D(5, 5), Vector2D(1, 2), properties);
    ASSERT_NE(made, nullptr) << c.type;
    EXPECT_EQ(made->getKind(), c.kind) << c.type;
  }
  EXPECT_EQ(repository.getCount(), 0);  // live at the next commit
  repository.commit();
  // One object for each case above, so a new case raises this number.
  EXPECT_EQ(repository.getCount(), 11);
}

TEST_F(WorldObjectsGl, OpenedBarriersStayOpenAcrossASavedLevel) {
  LevelSpec spec;
  // Only the door's two cells are set solid by hand. The gate and the guard get no flags here, yet
  // their cells read solid once the level has started.
  spec.flags[9][4] = '#';
  spec.flags[10][4] = '#';
  spec.heroes = {{"fighter", true, 2, 10}};
  spec.objectGroups = "<objectgroup>\n" +
                      object(4, 9, 1, 2, {{"type", "door"}, {"direction", "left"}}) +
                      object(8, 8, 1, 3, {{"type", "gate"}, {"image", "objects/gate.png"}, {"key", "lever"}}) +
                      object(12, 8, 1, 3, {{"type", "guard"}, {"image", "objects/guard.png"},
                                           {"blockImage", "objects/guard_block.png"}}) +
                      "</objectgroup>\n";
  LevelManager* level = start(spec);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(barriers(level), "11/111/111");

  Player* hero = level->players[0];
  // The gate asks for "lever"; the door names no key of its own.
  level->getContext()->addKeys("_,lever");
  // The hero's collision box reaches half a tile to each side, so it ends at 3.95, just short of
  // the door's edge at 4, while the wider sprite already overlaps the door.
  hero->setPosition(Vector2D(3.45f, hero->getPosition().y));  // its sprite against the door
  run(level, 70);
  // The guard still blocks: the hero has not come near column 12 yet.
  EXPECT_EQ(barriers(level), "00/000/111");
  // Set down between the opened gate and the guard, two tiles from the guard's centre at 12.5. Two
  // frames are enough for it to clear its cells.
  hero->setPosition(Vector2D(10.5f, hero->getPosition().y));
  run(level, 2);
  EXPECT_EQ(barriers(level), "00/000/000");
  std::ostringstream out;
  level->saveLevelState(out);

  LevelManager* fresh = start(spec);
  ASSERT_NE(fresh, level);
  // Shows that the same spec starts closed again, so the open cells at the end must come from the
  // loaded state.
  EXPECT_EQ(barriers(fresh), "11/111/111");
  std::istringstream in(out.str());
  ASSERT_TRUE(fresh->loadLevelState(in));
  // One frame lets the objects act on their loaded state. The test adds no keys and moves no hero
  // here, and the first opening was given 70 frames.
  run(fresh, 1);
  EXPECT_EQ(barriers(fresh), "00/000/000");
}
