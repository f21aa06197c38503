// Droplet sources: the drop's fall onto the flags layer, where it stays, and
// the delay between two drops.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Misc/Utilities.h"
#include "Objects/Others/DropletSource.h"
#include "support/StandInWorld.h"

namespace {

// 40 x 20 cells: a floor in row 12, except in columns 30 and 31, where
// nothing stops a fall inside the map.
std::vector<std::string> floorRows() {
  std::vector<std::string> rows = StandInWorld::openRows(40, 20);
  rows[12] = std::string(30, '#') + ".." + std::string(8, '#');
  return rows;
}

DropletSource* makeSource(const Vector2D& at, float speed, float delay) {
  return new DropletSource(at, {{"image", "objects/coin.png"},
                                {"dropSpeed", std::to_string(speed)},
                                {"delay", std::to_string(delay)}});
}

// The drop's sheet has frames of 24 pixels: 0.75 tiles.
const float DROP_SIZE = 0.75f;

// Where a drop rests on a row: its clipped box (half its size, 0.3 tiles up)
// stops half a tile above the row.
float restingY(int row) { return static_cast<float>(row) - 0.5f - DROP_SIZE / 4.0f + 0.3f; }

}  // namespace

TEST(DropletSourceGl, TheDropFallsUntilTheFlagsStopItAndStaysThereFrozen) {
  struct Case {
    const char* what;
    Vector2D source;
    int restingRow;  // -1: it lands where it starts
  } cases[] = {
      {"over the floor", {10.5f, 5}, 12},
      {"above the map", {10.5f, -3}, 12},
      {"over no floor: the map's foot", {30.5f, 5}, 20},
      {"beside the map", {41.0f, 5}, -1},
  };
  for (const Case& c : cases) {
    StandInWorld world(floorRows());
    std::unique_ptr<DropletSource> source(makeSource(c.source, 6.0f, 30.0f));
    EXPECT_EQ(source->getKind(), 18);
    EXPECT_EQ(source->getDroplet().getKind(), 0);
    // The first drop starts within the delay.
    int frames = 0;
    while (!source->getDroplet().isActive() && frames < 30 * 60 + 2) {
      world.step(source.get());
      ++frames;
    }
    ASSERT_TRUE(source->getDroplet().isActive()) << c.what;
    while (source->getDroplet().isActive() && frames < 60 * 60) {
      world.step(source.get());
      ++frames;
    }
    ASSERT_FALSE(source->getDroplet().isActive()) << c.what;
    const DropletSource::Droplet& drop = source->getDroplet();
    EXPECT_TRUE(drop.isVisible());
    float expected = c.restingRow < 0 ? c.source.y : restingY(c.restingRow);
    // Beside the map every cell is solid: it stops at once, pushed out of the
    // cell it started in.
    float tolerance = c.restingRow < 0 ? 1.0f : 0.001f;
    EXPECT_NEAR(drop.getPosition().y, expected, tolerance) << c.what;
    EXPECT_NEAR(drop.getPosition().x, c.source.x, tolerance) << c.what;
    // Landed: it keeps its place and its frame.
    Vector2D landed = drop.getPosition();
    int frame = drop.getFrame();
    world.step(source.get(), 60);
    EXPECT_EQ(drop.getPosition(), landed) << c.what;
    EXPECT_EQ(drop.getFrame(), frame) << c.what;
  }
}

TEST(DropletSourceGl, ANewDropStartsADelayAfterTheLastStartOrRightAfterALongerFall) {
  struct Case {
    const char* what;
    float delay;
    float fallSeconds;
  } cases[] = {
      {"delay 2, a fall of half a second", 2.0f, 0.5f},
      {"delay 0.2, a fall of a second", 0.2f, 1.0f},
  };
  for (const Case& c : cases) {
    StandInWorld world(floorRows());
    std::unique_ptr<DropletSource> source(
        makeSource(Vector2D(10.5f, 5), (restingY(12) - 5.0f) / c.fallSeconds, c.delay));
    std::vector<int> starts;
    std::vector<int> landings;
    bool falling = false;
    for (int frame = 0; frame < 8 * 60; ++frame) {
      world.step(source.get());
      bool now = source->getDroplet().isActive();
      if (now && !falling) starts.push_back(frame);
      if (falling && !now) landings.push_back(frame);
      falling = now;
    }
    ASSERT_GE(starts.size(), 3u) << c.what;
    ASSERT_GE(landings.size(), starts.size() - 1) << c.what;
    for (size_t k = 1; k < starts.size(); ++k) {
      if (c.delay > c.fallSeconds) {
        // The timer runs during the fall: a delay from start to start.
        EXPECT_NEAR((starts[k] - starts[k - 1]) / 60.0f, c.delay, 1.5f / 60.0f) << c.what;
      } else {
        // The timer ran out during the fall: the update after the landing.
        EXPECT_EQ(starts[k], landings[k - 1] + 1) << c.what;
        EXPECT_NEAR((landings[k - 1] - starts[k - 1]) / 60.0f, c.fallSeconds, 2.5f / 60.0f) << c.what;
      }
    }
  }
}

TEST(DropletSourceGl, WithoutASpeedTheDropStartsButNeverLandsAndNoOtherFollows) {
  StandInWorld world(floorRows());
  std::unique_ptr<DropletSource> source(new DropletSource(Vector2D(10.5f, 5), {{"image", "objects/coin.png"}}));
  EXPECT_EQ(source->getDropSpeed(), 0.0f);
  EXPECT_EQ(source->getDelay(), 0.0f);
  world.step(source.get(), 120);
  EXPECT_TRUE(source->getDroplet().isActive());
  EXPECT_EQ(source->getDroplet().getPosition(), Vector2D(10.5f, 5));
}
