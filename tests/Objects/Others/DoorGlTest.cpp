// Doors: which side and how long the hero must push, the keys they take,
// the tiles and flags they change, and an open door across a saved level.
#include <gtest/gtest.h>

#include <sstream>

#include <memory>

#include "Audio/Sound.h"
#include "Objects/Others/Door.h"
#include "support/StandInWorld.h"

namespace {

// A door of one column over rows 9 and 10 of column 10, solid as drawn.
std::vector<std::string> doorRows() {
  std::vector<std::string> rows = StandInWorld::openRows();
  rows[9][10] = '#';
  rows[10][10] = '#';
  return rows;
}

Door* makeDoor(const PropertyMap& properties) { return new Door(Vector2D(10.5f, 10.0f), Vector2D(1, 2), properties); }

// The hero's sprite box reaches into the door from the left (x 9.4) or the right (x 11.6).
const Vector2D FROM_LEFT(9.4f, 10.0f);
const Vector2D FROM_RIGHT(11.6f, 10.0f);

}  // namespace

TEST(DoorGl, ReadsItsSideTimeAndKey) {
  StandInWorld world;
  struct Case {
    PropertyMap properties;
    bool fromLeft;
    float seconds;
    std::string key;
  } cases[] = {
      {{}, false, 0.0f, "_"},
      {{{"direction", "left"}, {"totalOpenTime", "1.5"}, {"key", "gold,gold"}}, true, 1.0f, "gold,gold"},
      {{{"direction", "right"}, {"totalOpenTime", "2"}}, false, 2.0f, "_"},
      {{{"direction", "Left"}, {"totalOpenTime", "soon"}}, false, 0.0f, "_"},
  };
  for (const Case& c : cases) {
    Door door(Vector2D(3, 3), Vector2D(1, 2), c.properties);
    EXPECT_EQ(door.getKind(), 13);
    EXPECT_EQ(door.opensFromLeft(), c.fromLeft);
    EXPECT_EQ(door.getTotalOpenTime(), c.seconds);
    EXPECT_EQ(door.getKey(), c.key);
    EXPECT_TRUE(door.isActive());
  }
}

TEST(DoorGl, OpensAfterAnUnbrokenPushFromTheRequiredSide) {
  StandInWorld world(doorRows());
  std::unique_ptr<Door> door(makeDoor({{"direction", "left"}, {"totalOpenTime", "2"}, {"sound", "audio/door"}}));

  // Pushing from the wrong side does nothing, however long.
  world.hero->setPosition(FROM_RIGHT);
  world.step(door.get(), 6, 0.5f);
  EXPECT_FALSE(door->isOpened());

  // 1.5 seconds, a step away, then 2 seconds: only the second push opens it.
  world.hero->setPosition(FROM_LEFT);
  world.step(door.get(), 3, 0.5f);
  EXPECT_EQ(door->getPushTime(), 1.5f);
  world.hero->setPosition(Vector2D(5, 10));
  world.step(door.get(), 1, 0.5f);
  EXPECT_EQ(door->getPushTime(), 0.0f);
  world.hero->setPosition(FROM_LEFT);
  world.step(door.get(), 3, 0.5f);
  EXPECT_FALSE(door->isOpened());
  world.step(door.get(), 1, 0.5f);
  EXPECT_TRUE(door->isOpened());
  EXPECT_TRUE(door->getSound()->isPlaying());
  EXPECT_FALSE(door->isActive());
  EXPECT_TRUE(world.level.getKeyRegistry().getEntries().empty());

  // The door's cells show the second layer and are free; no other cell changed.
  for (int row = 8; row <= 11; ++row) {
    bool inDoor = row == 9 || row == 10;
    EXPECT_EQ(world.tileRow(row, 9, 11), inDoor ? "121" : "111") << row;
    EXPECT_EQ(world.flagRow(row, 9, 11), "000") << row;
  }
}

TEST(DoorGl, TakesAllItsKeysOrNone) {
  StandInWorld world(doorRows());
  std::unique_ptr<Door> door(makeDoor({{"key", "gold,gold"}}));
  world.hero->setPosition(FROM_RIGHT);  // no direction: from the right
  world.level.addKeys("gold");
  world.step(door.get(), 5);
  EXPECT_FALSE(door->isOpened());
  EXPECT_EQ(world.level.getKeyRegistry().count("gold"), 1);
  EXPECT_EQ(world.flagRow(9, 10, 10), "1");

  world.level.addKeys("gold");
  world.step(door.get());
  EXPECT_TRUE(door->isOpened());
  EXPECT_EQ(world.level.getKeyRegistry().count("gold"), 0);
  EXPECT_EQ(world.flagRow(10, 10, 10), "0");

  // Without "key" the door wants the name "_" like any other.
  StandInWorld other(doorRows());
  std::unique_ptr<Door> plain(makeDoor({}));
  other.hero->setPosition(FROM_RIGHT);
  other.step(plain.get(), 3);
  EXPECT_FALSE(plain->isOpened());
  other.level.addKeys("_");
  other.step(plain.get());
  EXPECT_TRUE(plain->isOpened());
}

TEST(DoorGl, AnOpenedDoorOpensTheFreshMapAgainAfterALoadWithoutItsSound) {
  std::string saved;
  {
    StandInWorld world(doorRows());
    std::unique_ptr<Door> door(makeDoor({{"totalOpenTime", "1"}}));
    world.hero->setPosition(FROM_RIGHT);
    std::ostringstream closed;
    door->saveState(closed);
    EXPECT_EQ(closed.str(), std::string(1, '\0'));
    world.step(door.get(), 2, 0.5f);
    ASSERT_TRUE(door->isOpened());
    std::ostringstream out;
    door->saveState(out);
    saved = out.str();
  }
  EXPECT_EQ(saved, std::string(1, '\1'));

  StandInWorld world(doorRows());
  std::unique_ptr<Door> door(makeDoor({{"sound", "audio/door"}}));
  world.hero->setPosition(Vector2D(2, 2));  // nowhere near
  std::istringstream in(saved);
  door->loadState(in);
  EXPECT_TRUE(door->isActive());
  world.step(door.get());
  EXPECT_EQ(world.flagRow(9, 10, 10) + world.flagRow(10, 10, 10), "00");
  EXPECT_EQ(world.tileRow(9, 10, 10), "2");
  EXPECT_FALSE(door->isActive());
  EXPECT_FALSE(door->getSound()->isPlaying());

  // A record cut short reads as a closed door.
  std::unique_ptr<Door> fresh(makeDoor({}));
  std::istringstream empty("");
  fresh->loadState(empty);
  EXPECT_FALSE(fresh->isOpened());
}
