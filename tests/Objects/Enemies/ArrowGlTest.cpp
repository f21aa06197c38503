// Arrows and arrow throwers on small maps at 1/60 s steps: the shots of a
// thrower, an arrow's flight into a wall, through the hero and out of the
// map, and the thrower's saved record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Objects/Enemies/Arrow.h"
#include "Objects/Enemies/ArrowThrower.h"
#include "support/EnemyWorld.h"
#include "support/RecordBytes.h"

namespace {

const char* const ARROWS = "enemies/arrow.png";

ArrowThrower* thrower(EnemyWorld& world, const Vector2D& at, PropertyMap properties = {}) {
  properties["image"] = ARROWS;
  return world.add(new ArrowThrower(at, properties));
}

}  // namespace

TEST(ArrowGl, AThrowerShootsOneArrowEveryDelayHoweverLongTheFrame) {
  EnemyWorld world(EnemyWorld::flatGround(200));
  ArrowThrower* bow = thrower(world, Vector2D(2.5f, 8.5f), {{"sound", "audio/arrow_shot"}});
  EXPECT_FALSE(bow->isVisible());
  EXPECT_EQ(bow->getShotTimer(), 5.0f);

  std::vector<int> shots;
  for (int frame = 1; frame <= 920; ++frame) {
    world.step();
    for (GameObject* spawned : world.lastAdded) {
      ASSERT_TRUE(spawned->isKind(19));
      Arrow* arrow = static_cast<Arrow*>(spawned);
      EXPECT_EQ(arrow->getPosition(), Vector2D(2.5f, 8.5f));
      EXPECT_EQ(arrow->getVelocity(), Vector2D(20, 0));
      EXPECT_EQ(arrow->getImage(), bow->getArrowFrames());
      EXPECT_EQ(arrow->getFrame(), 0);
      shots.push_back(frame);
    }
  }
  // Five seconds to the first shot, then five between shots (the overshoot is dropped).
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NEAR(shots[0], 300, 1);
  EXPECT_EQ(shots[1] - shots[0], shots[0]);
  EXPECT_EQ(shots[2] - shots[1], shots[0]);

  // A frame three delays long still shoots once.
  world.run(1, 16.0f);
  EXPECT_EQ(world.lastAdded.size(), 1u);
  EXPECT_EQ(bow->getShotTimer(), 5.0f);
}

TEST(ArrowGl, AnArrowFliesIntoAWallAndIsTakenOutInThatFrame) {
  // Wall in column 10; the arrows fly at mid-height of row 8.
  std::vector<std::string> rows = EnemyWorld::flatGround(20);
  for (int r = 0; r < 10; ++r) rows[static_cast<size_t>(r)][10] = '#';
  for (float speed : {20.0f, -20.0f}) {
    EnemyWorld world(rows);
    float start = speed > 0 ? 5.5f : 14.5f;
    ArrowThrower* bow = thrower(world, Vector2D(start, 8.5f),
                                {{"speed", speed > 0 ? "20" : "-20"}, {"delay", "0.5"}});
    world.stepUntil([&] { return !world.ofKind(19).empty(); });
    Arrow* arrow = world.first<Arrow>(19);
    ASSERT_NE(arrow, nullptr);
    ASSERT_EQ(bow->getShotTimer(), 0.5f);

    float x = arrow->getPosition().x;
    for (int frames = 0; world.lastRemoved.empty() && frames < 60; ++frames) {
      world.step();
      if (!world.lastRemoved.empty()) {
        ASSERT_EQ(world.lastRemoved[0].object, arrow);
        float moved = world.lastRemoved[0].position.x - x;
        x = world.lastRemoved[0].position.x;
        // The frame it met the wall: a shorter move, up to the wall's face.
        EXPECT_LT(std::fabs(moved), 20.0f / 60.0f);
        break;
      }
      float moved = arrow->getPosition().x - x;
      x = arrow->getPosition().x;
      // Flying free: 20 tiles per second, the sprite fitted (1 x 1 tile) and
      // mirrored when it flies left.
      EXPECT_NEAR(moved, speed / 60.0f, 1e-4f);
      EXPECT_EQ(arrow->getSize(), Vector2D(speed > 0 ? 1.0f : -1.0f, 1.0f));
    }
    ASSERT_EQ(world.lastRemoved.size(), 1u) << speed;
    EXPECT_TRUE(world.ofKind(19).empty());
    // Its front edge stops at the wall: x + 0.5 just short of 10, or x - 0.5 at 11.
    EXPECT_NEAR(x, speed > 0 ? 9.5f : 11.5f, 0.002f) << speed;
  }
}

TEST(ArrowGl, AnArrowBlockedAtOnceStillMakesItsClippedMove) {
  std::vector<std::string> rows = EnemyWorld::flatGround(20);
  rows[8][6] = '#';
  EnemyWorld world(rows);
  ArrowThrower* bow = thrower(world, Vector2D(2.5f, 8.5f));
  Arrow* arrow = world.add(new Arrow(Vector2D(5.2f, 8.5f), Vector2D(20, 0), bow->getArrowFrames(), 0));
  world.step();
  ASSERT_EQ(world.lastRemoved.size(), 1u);
  EXPECT_EQ(world.lastRemoved[0].object, arrow);
  // A third of a tile asked, the 0.3 tiles to the wall's face made.
  EXPECT_NEAR(world.lastRemoved[0].position.x, 5.499f, 1e-4f);
  EXPECT_TRUE(world.ofKind(19).empty());
}

TEST(ArrowGl, AnArrowHitsTheActiveHeroOnceAndFliesOnThroughIt) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  FighterPlayer* hero = world.fighter(20.5f, 10.0f);
  ArrowThrower* bow = thrower(world, Vector2D(2.5f, 8.5f), {{"delay", "0.1"}});
  world.stepUntil([&] { return !world.ofKind(19).empty(); });
  Arrow* arrow = world.first<Arrow>(19);
  ASSERT_NE(arrow, nullptr);
  bow->setActive(false);

  int hitFrame = world.stepUntil([&] { return hero->energy < 4; }, 120);
  EXPECT_EQ(hero->energy, 3);
  EXPECT_LT(hitFrame, 120);
  EXPECT_NEAR(arrow->getPosition().x, hero->getPosition().x - 1.5f, 0.5f);
  // The hero is thrown back and protected; the arrow goes on past it.
  world.step(60);
  EXPECT_EQ(world.ofKind(19).size(), 1u);
  EXPECT_GT(arrow->getPosition().x, 35.0f);
  EXPECT_EQ(hero->energy, 3);

  // A hero that the level does not update (on a guided tour) is not hit.
  EnemyWorld quiet(EnemyWorld::flatGround(60));
  FighterPlayer* resting = quiet.fighter(20.5f, 10.0f);
  resting->setActive(false);
  quiet.add(new Arrow(Vector2D(15.5f, 8.5f), Vector2D(20, 0), bow->getArrowFrames(), 0));
  quiet.step(40);
  EXPECT_EQ(resting->energy, 4);
  EXPECT_FALSE(resting->isHurt());
}

TEST(ArrowGl, AnArrowThatLeavesTheMapAboveIsTakenOut) {
  EnemyWorld world(EnemyWorld::flatGround(20));
  ArrowThrower* bow = thrower(world, Vector2D(2.5f, 8.5f));
  Arrow* arrow = world.add(new Arrow(Vector2D(5.5f, 3.5f), Vector2D(0, -20), bow->getArrowFrames(), 2));
  int frames = world.stepUntil([&] { return world.ofKind(19).empty(); }, 60);
  // Free above the map: until it is more than its own size past the top
  // edge (3.5 - k / 3 < -1).
  EXPECT_EQ(frames, 14);
  (void)arrow;
}

TEST(ArrowGl, TheThrowersRecordRoundTripsAndRefusesImpossibleTimers) {
  EnemyWorld world(EnemyWorld::flatGround(20));
  ArrowThrower* bow = thrower(world, Vector2D(2.5f, 8.5f), {{"delay", "4"}});
  EXPECT_EQ(bow->savedValueCount(), 3);
  world.step(60);
  std::string bytes = record::save(bow);
  ASSERT_EQ(bytes.size(), 10u);
  EXPECT_EQ(bytes[0], 1);  // active
  EXPECT_EQ(bytes[1], 0);  // visible
  EXPECT_NEAR(record::doubleAt(bytes, 2), 3.0, 1e-5);

  ArrowThrower* again = thrower(world, Vector2D(2.5f, 8.5f), {{"delay", "4"}});
  record::load(again, bytes);
  EXPECT_EQ(again->getShotTimer(), bow->getShotTimer());
  EXPECT_TRUE(again->isActive());
  EXPECT_FALSE(again->isVisible());

  const struct {
    double stored;
    float loaded;
  } cases[] = {{std::numeric_limits<double>::quiet_NaN(), 4.0f}, {1e300, 4.0f}, {99.0, 4.0f},
               {-0.5, -0.5f}};
  for (const auto& c : cases) {
    record::putDouble(bytes, 2, c.stored);
    record::load(again, bytes);
    EXPECT_EQ(again->getShotTimer(), c.loaded) << c.stored;
  }
  // A record cut short reads as zeros.
  record::load(again, bytes.substr(0, 5));
  EXPECT_EQ(again->getShotTimer(), 0.0f);
}

TEST(ArrowGl, AThrowersPropertiesAreCheckedBeforeUse) {
  EnemyWorld world(EnemyWorld::flatGround(20));
  const struct {
    const char* delay;
    const char* speed;
    float expectedDelay;
    float expectedSpeed;
  } cases[] = {{"2", "-7.5", 2, -7.5f}, {"0", "1e999", 5, 20}, {"-1", "x", 5, 0}, {"", "", 5, 0}};
  for (const auto& c : cases) {
    ArrowThrower* bow = thrower(world, Vector2D(2.5f, 8.5f), {{"delay", c.delay}, {"speed", c.speed}});
    EXPECT_EQ(bow->getDelay(), c.expectedDelay) << c.delay;
    EXPECT_EQ(bow->getSpeed(), c.expectedSpeed) << c.speed;
  }
}
