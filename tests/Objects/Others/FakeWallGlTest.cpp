// Fake walls: what breaks them, the sweep across their tiles and flags, the
// dust at its front, their keys, and a wall across a saved level.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "Objects/Others/FakeWall.h"
#include "support/StandInWorld.h"

namespace {

// A wall 4 columns wide (10 to 13) and 3 rows high (7 to 9), solid, its
// second flags layer free.
std::vector<std::string> wallRows() {
  std::vector<std::string> rows = StandInWorld::openRows();
  for (int r = 7; r <= 9; ++r) rows[static_cast<size_t>(r)].replace(10, 4, "####");
  return rows;
}

FakeWall* makeWall(const std::string& direction, const PropertyMap& more = {}) {
  PropertyMap p = {{"direction", direction}};
  for (const auto& entry : more) p[entry.first] = entry.second;
  return new FakeWall(Vector2D(12.0f, 8.5f), Vector2D(4, 3), p);
}

std::string tiles(const StandInWorld& world) {
  return world.tileRow(7, 10, 13) + "/" + world.tileRow(8, 10, 13) + "/" + world.tileRow(9, 10, 13);
}
std::string flags(const StandInWorld& world) {
  return world.flagRow(7, 10, 13) + "/" + world.flagRow(8, 10, 13) + "/" + world.flagRow(9, 10, 13);
}

}  // namespace

TEST(FakeWallGl, BreaksOnlyTheWayItsDirectionSays) {
  struct Case {
    const char* direction;
    int facing;
    float dash, charge, vy, heroX;
    bool breaks;
  } cases[] = {
      {"left", -1, 0.9f, -1, 0, 12.5f, true},
      {"left", -1, 0.8f, -1, 0, 12.5f, false},
      {"left", 1, 0.9f, -1, 0, 12.5f, false},     // dashing the other way
      {"right", 1, 0.85f, -1, 0, 12.5f, true},
      {"up", 1, -1, -1, -21, 12.5f, true},
      {"up", 1, -1, -1, -19, 12.5f, false},
      {"up", 1, -1, -1, 5, 12.5f, false},         // falling onto it
      {"up", 1, -1, -1, -21, 13.1f, false},       // a tile or more aside
      {"down", 1, -1, 0.8f, 0, 13.4f, true},
      {"down", 1, -1, 0.8f, 0, 13.6f, false},
      {"down", 1, -1, 0.7f, 0, 12.0f, false},
      {"sideways", -1, 1.0f, 1.0f, -30, 12.0f, false},
  };
  for (const Case& c : cases) {
    StandInWorld world(wallRows());
    std::unique_ptr<FakeWall> wall(makeWall(c.direction));
    world.hero->setPosition(Vector2D(c.heroX, 8.5f));
    world.hero->setFacing(c.facing);
    world.hero->setDashLevel(c.dash);
    world.hero->setChargeLevel(c.charge);
    world.hero->setVelocity(Vector2D(0, c.vy));
    world.step(wall.get());
    EXPECT_EQ(wall->getBreakTime() >= 0.0f, c.breaks) << c.direction << " " << c.dash << " " << c.vy << " "
                                                      << c.heroX;
  }
  // Nobody near, nothing breaks.
  StandInWorld world(wallRows());
  std::unique_ptr<FakeWall> wall(makeWall("left"));
  world.hero->setDashLevel(1.0f);
  world.hero->setFacing(-1);
  world.hero->setPosition(Vector2D(30, 8.5f));
  world.step(wall.get(), 3);
  EXPECT_LT(wall->getBreakTime(), 0.0f);
}

TEST(FakeWallGl, SweepsAwayFromTheHitAndFreesTheFlagsAtTheEnd) {
  StandInWorld world(wallRows());
  std::unique_ptr<FakeWall> wall(makeWall("right"));
  world.hero->setPosition(Vector2D(9.5f, 8.5f));
  world.hero->setDashLevel(1.0f);
  world.step(wall.get());
  world.takeBursts();

  // 25 lines a second from the left edge: a column every 0.04 s.
  world.step(wall.get(), 1, 0.05f);
  EXPECT_EQ(tiles(world), "2111/2111/2111");
  EXPECT_EQ(flags(world), "1111/1111/1111");
  ASSERT_EQ(world.frameBursts().size(), 1u);
  Vector2D front = world.frameBursts()[0]->getPosition();
  EXPECT_EQ(front.x, 11.0f);  // the next column to go
  EXPECT_GE(front.y, 7.0f);
  EXPECT_LE(front.y, 9.0f);
  world.step(wall.get(), 1, 0.05f);
  EXPECT_EQ(tiles(world), "2211/2211/2211");
  world.step(wall.get(), 1, 0.07f);  // 0.17 s: 4 lines, the whole wall
  EXPECT_EQ(tiles(world), "2222/2222/2222");
  EXPECT_EQ(flags(world), "0000/0000/0000");
  EXPECT_FALSE(wall->isBroken());
  world.step(wall.get(), 1, 0.05f);  // 0.22 s: past the end
  EXPECT_TRUE(wall->isBroken());
  EXPECT_EQ(world.takeBursts(), 4);  // one in every breaking update
  world.step(wall.get());
  EXPECT_FALSE(wall->isActive());

  // A floor broken downward gives way row by row from the top, ten rows a second.
  StandInWorld floor(wallRows());
  std::unique_ptr<FakeWall> down(makeWall("down"));
  floor.hero->setPosition(Vector2D(12, 6));
  floor.hero->setChargeLevel(0.9f);
  floor.step(down.get());
  floor.step(down.get(), 1, 0.15f);
  EXPECT_EQ(flags(floor), "0000/1111/1111");
  floor.step(down.get(), 1, 0.1f);
  EXPECT_EQ(flags(floor), "0000/0000/1111");
  EXPECT_EQ(tiles(floor), "2222/2222/1111");

  // And a wall hit from the right goes leftward from its right edge.
  StandInWorld left(wallRows());
  std::unique_ptr<FakeWall> fromRight(makeWall("left"));
  left.hero->setPosition(Vector2D(14.5f, 8.5f));
  left.hero->setFacing(-1);
  left.hero->setDashLevel(1.0f);
  left.step(fromRight.get());
  left.step(fromRight.get(), 1, 0.09f);
  EXPECT_EQ(tiles(left), "1122/1122/1122");
}

TEST(FakeWallGl, TakesItsKeysAtTheStartAndGivesThemOnceBroken) {
  StandInWorld world(wallRows());
  std::unique_ptr<FakeWall> wall(makeWall("right", {{"key", "gold"}}));
  world.level.addKeys("gold");
  world.hero->setPosition(Vector2D(9.5f, 8.5f));
  world.hero->setDashLevel(1.0f);
  world.step(wall.get());
  EXPECT_EQ(world.level.getKeyRegistry().count("gold"), 0);
  world.step(wall.get(), 3, 0.1f);
  EXPECT_EQ(world.level.getKeyRegistry().count("gold"), 1);

  // Saved broken and restored with the registry the level saved: its cells
  // are broken again and the key is not given twice.
  std::ostringstream out;
  wall->saveState(out);
  ASSERT_EQ(out.str().size(), 9u);
  StandInWorld restored(wallRows());
  restored.level.addKeys("gold");
  std::unique_ptr<FakeWall> again(makeWall("right", {{"key", "gold"}}));
  std::istringstream in(out.str());
  again->loadState(in);
  restored.step(again.get());
  EXPECT_EQ(flags(restored), "0000/0000/0000");
  EXPECT_EQ(tiles(restored), "2222/2222/2222");
  EXPECT_FALSE(again->isActive());
  EXPECT_EQ(restored.level.getKeyRegistry().count("gold"), 1);

  // Without "key" a wall gives "_".
  StandInWorld plain(wallRows());
  std::unique_ptr<FakeWall> keyless(makeWall("right"));
  plain.hero->setPosition(Vector2D(9.5f, 8.5f));
  plain.hero->setDashLevel(1.0f);
  plain.step(keyless.get());
  plain.step(keyless.get(), 3, 0.1f);
  EXPECT_EQ(plain.level.getKeyRegistry().count("_"), 1);
}

TEST(FakeWallGl, AWallSavedMidBreakSweepsOnAfterALoad) {
  StandInWorld world(wallRows());
  std::unique_ptr<FakeWall> wall(makeWall("right"));
  world.hero->setPosition(Vector2D(9.5f, 8.5f));
  world.hero->setDashLevel(1.0f);
  world.step(wall.get());
  world.step(wall.get(), 1, 0.08f);
  std::ostringstream out;
  wall->saveState(out);

  StandInWorld restored(wallRows());
  std::unique_ptr<FakeWall> again(makeWall("right"));
  std::istringstream in(out.str());
  again->loadState(in);
  EXPECT_FLOAT_EQ(again->getBreakTime(), 0.08f);
  restored.step(again.get(), 1, 0.001f);
  EXPECT_EQ(tiles(restored), "2211/2211/2211");  // the lines swept before the save
  restored.step(again.get(), 3, 0.1f);
  EXPECT_TRUE(again->isBroken());

  // A whole wall stays whole.
  StandInWorld whole(wallRows());
  std::unique_ptr<FakeWall> intact(makeWall("right"));
  std::ostringstream saved;
  intact->saveState(saved);
  std::unique_ptr<FakeWall> loaded(makeWall("right"));
  std::istringstream back(saved.str());
  loaded->loadState(back);
  whole.hero->setPosition(Vector2D(30, 8.5f));
  whole.step(loaded.get(), 3);
  EXPECT_EQ(flags(whole), "1111/1111/1111");
}
