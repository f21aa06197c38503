// The flying enemy on small maps, in frames of 1/60 s: its endless path
// inside its area, how it hurts the hero and how the hero beats it, its
// death and return, the sleep until a key, its record and a speed of 0.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Core/Animation.h"
#include "Misc/Utilities.h"
#include "Objects/Enemies/FlyingEnemy.h"
#include "support/EnemyWorld.h"
#include "support/LogCapture.h"
#include "support/RecordBytes.h"

namespace {

const float DT = EnemyWorld::DT;

PropertyMap bat(const PropertyMap& extra = PropertyMap()) {
  PropertyMap p = {{"image", "enemies/bat.png|12|0-3"}, {"speed", "4"}};
  for (const auto& e : extra) p[e.first] = e.second;
  return p;
}

// A flyer of the world's level in an area of the given size about a point;
// an area of no size keeps it hovering on the point.
FlyingEnemy* flyer(EnemyWorld& world, const Vector2D& at, const Vector2D& area,
                   const PropertyMap& properties) {
  return world.add(new FlyingEnemy(at, area, properties));
}

int framesOf(float seconds) {
  int n = 0;
  for (float t = seconds; t > 0.0f; t -= DT) ++n;
  return n;
}

}  // namespace

TEST(FlyingEnemyGl, ItSweepsItsAreaSideToSideOnWayPointsThatNeverLeaveIt) {
  seedRandom(7);
  EnemyWorld world(EnemyWorld::flatGround(60));
  // A flight area of 10 x 4 tiles about (20, 5).
  FlyingEnemy* e = flyer(world, Vector2D(20.0f, 5.0f), Vector2D(10, 4), bat({{"splineLength", "3"}}));
  EXPECT_EQ(e->getAreaLeft(), 15.0f);
  EXPECT_EQ(e->getAreaRight(), 25.0f);
  EXPECT_EQ(e->getAreaTop(), 3.0f);
  EXPECT_EQ(e->getAreaBottom(), 7.0f);
  EXPECT_EQ(e->getSize(), Vector2D(0, 0));
  int turnsLeft = 0;
  int turnsRight = 0;
  float direction = e->getDirection();
  world.step();
  for (int frame = 0; frame < 10000; ++frame) {
    float x = e->getPosition().x;
    world.step();
    for (const PathFollower::WayPoint& p : e->getPath().points) {
      ASSERT_GE(p.position.x, 15.0f);
      ASSERT_LE(p.position.x, 25.0f);
      ASSERT_GE(p.position.y, 3.0f);
      ASSERT_LE(p.position.y, 7.0f);
    }
    // Facing the way it moves: mirrored exactly on the frames it goes left.
    ASSERT_EQ(e->getSize().x < 0.0f, e->getPosition().x - x < 0.0f) << frame;
    ASSERT_EQ(std::fabs(e->getSize().x), 2.0f);
    if (e->getDirection() != direction) (e->getDirection() < 0 ? turnsLeft : turnsRight)++;
    direction = e->getDirection();
  }
  // 10 tiles at 4 tiles a second, 10000 frames: many sweeps.
  EXPECT_GT(turnsLeft, 10);
  EXPECT_GT(turnsRight, 10);
}

namespace {

enum class Meet { FallOnto, JumpInto, ClimbDown, SwordJump };
enum class Outcome { BeatenAndBounce, Beaten, Hit, Nothing };

}  // namespace

TEST(FlyingEnemyGl, ContactDecidesBetweenBeatingAndHitting) {
  const struct {
    const char* name;
    Meet meet;
    bool hurtFirst;
    Outcome outcome;
  } cases[] = {
      {"falling onto it", Meet::FallOnto, false, Outcome::BeatenAndBounce},
      {"falling while hurt", Meet::FallOnto, true, Outcome::Nothing},
      {"jumping up into it", Meet::JumpInto, false, Outcome::Hit},
      {"climbing down onto it", Meet::ClimbDown, false, Outcome::Hit},
      {"jumping up into it swinging the sword", Meet::SwordJump, false, Outcome::Beaten},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> rows = EnemyWorld::flatGround(60);
    if (c.meet == Meet::ClimbDown) {
      rows[2][20] = 'T';
      for (int r = 3; r < 10; ++r) rows[r][20] = 'H';
    }
    EnemyWorld world(rows);
    // Hovering (its area has no size), its sprite 2 x 1.5 tiles; the hero
    // right above it, or on the ground below it.
    bool above = c.meet == Meet::FallOnto || c.meet == Meet::ClimbDown;
    FlyingEnemy* e = flyer(world, Vector2D(20.5f, above ? 6.5f : 5.0f), Vector2D(0, 0), bat());
    FighterPlayer* hero = world.fighter(20.5f, above ? 2.0f : 10.0f);
    if (c.hurtFirst) hero->hit(e);
    int energy = hero->energy;
    if (c.meet == Meet::ClimbDown) world.press(BUTTON_DOWN);
    if (c.meet == Meet::JumpInto) world.press(BUTTON_A);
    if (c.meet == Meet::SwordJump) {
      world.press(BUTTON_A);
      world.press(BUTTON_B);
    }
    Vector2D box;
    int frame = 0;
    for (; frame < 90 && !e->isDying() && hero->energy == energy; ++frame) {
      world.step();
      if (c.meet == Meet::SwordJump) world.release(BUTTON_B);
    }
    bool beaten = e->isDying();
    bool bounced = hero->getVelocity() == Vector2D(0, -20) && hero->getImpulse() == Vector2D(0, -20) &&
                   hero->getImpulseDuration() == 0.4f;
    bool hit = hero->energy < energy;
    switch (c.outcome) {
      case Outcome::BeatenAndBounce: EXPECT_TRUE(beaten && bounced && !hit); break;
      case Outcome::Beaten: EXPECT_TRUE(beaten && !bounced && !hit); break;
      case Outcome::Hit: EXPECT_TRUE(!beaten && hit); break;
      case Outcome::Nothing: EXPECT_TRUE(!beaten && !hit && frame == 90); break;
    }
    if (beaten) {
      // One strike burst (dust of a jump has 8 particles): at the enemy for
      // a jump onto it, at the attack box for the sword.
      std::vector<Vector2D> strikes;
      for (const EnemyWorld::Burst& b : world.bursts) {
        if (b.particles == 1) strikes.push_back(b.position);
      }
      ASSERT_EQ(strikes.size(), 1u);
      if (c.meet == Meet::SwordJump) {
        Vector2D size;
        EXPECT_TRUE(hero->getAttackBox(box, size));
        EXPECT_EQ(strikes[0], box);
        EXPECT_NE(box, e->getPosition());
      } else {
        EXPECT_EQ(strikes[0], e->getPosition());
      }
    }
  }
}

TEST(FlyingEnemyGl, BeatenItDiesVanishesAndReturnsAtItsStartOnlyWhileTheHeroIsAway) {
  seedRandom(3);
  EnemyWorld world(EnemyWorld::flatGround(80));
  FlyingEnemy* e = flyer(world, Vector2D(20.0f, 5.0f), Vector2D(8, 2),
                         bat({{"resurrectionTime", "2"}, {"resurrectDistance", "10"},
                              {"beatenSound", "audio/enemy_beaten"}}));
  FighterPlayer* hero = world.fighter(60.5f, 10.0f);
  world.step(90);
  // The hero drops onto it wherever it flies now.
  hero->setPosition(e->getPosition() - Vector2D(0.0f, 3.0f));
  hero->setVelocity(Vector2D(0.0f, 10.0f));
  world.stepUntil([&] { return e->isDying(); }, 60);
  ASSERT_TRUE(e->isDying());
  hero->setPosition(Vector2D(e->getPosition().x + 5.0f, 8.5f));
  // The flash of the default die sheet (6 frames at 12 a second), sized to its frames.
  world.step();
  EXPECT_EQ(std::fabs(e->getSize().x), 2.0f);
  EXPECT_EQ(e->getSize().y, 2.0f);
  int frames = world.stepUntil([&] { return !e->isVisible(); }, 120);
  EXPECT_LE(frames, 40);
  EXPECT_TRUE(e->isWaitingToResurrect());
  EXPECT_EQ(e->getSize(), Vector2D(0, 0));
  Vector2D vanished = e->getPosition();

  // The hero 5 tiles away: another wait, again and again.
  world.step(framesOf(2.0f) * 2);
  EXPECT_FALSE(e->isVisible());
  EXPECT_EQ(e->getPosition(), vanished);
  // Farther than 10 on one axis: back at the start, flying again.
  hero->setPosition(Vector2D(vanished.x + 10.5f, 8.5f));
  world.stepUntil([&] { return e->isVisible(); }, 200);
  EXPECT_FALSE(e->isWaitingToResurrect());
  EXPECT_EQ(e->getPosition(), e->getStartPosition());
  EXPECT_EQ(e->getAnimation().getCurrentSequenceIndex(), e->getFlySequence());
  world.step();
  EXPECT_NE(e->getPosition(), e->getStartPosition());  // back on its path at once
  EXPECT_EQ(std::fabs(e->getSize().x), 2.0f);

  // With a resurrection time of 0 it is gone for good.
  FlyingEnemy* once = flyer(world, Vector2D(40.5f, 6.5f), Vector2D(0, 0), bat({{"resurrectionTime", "0"}}));
  hero->setPosition(Vector2D(40.5f, 2.0f));
  hero->setVelocity(Vector2D(0, 0));
  world.stepUntil([&] { return once->isDying(); }, 90);
  ASSERT_TRUE(once->isDying());
  world.step(60);
  EXPECT_FALSE(once->isVisible());
  EXPECT_FALSE(once->isActive());
  EXPECT_FALSE(once->isWaitingToResurrect());
}

TEST(FlyingEnemyGl, ASleeperStaysHiddenAndHarmlessUntilTheLevelHoldsItsKeys) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  FlyingEnemy* e = flyer(world, Vector2D(20.5f, 8.5f), Vector2D(0, 0), bat({{"enabledKey", "bell"}}));
  FighterPlayer* hero = world.fighter(20.5f, 10.0f);
  world.step(30);
  EXPECT_FALSE(e->isEnabled());
  EXPECT_FALSE(e->isVisible());
  EXPECT_EQ(hero->energy, 4);
  world.level.addKeys("bell");
  world.step();
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(world.level.getKeyRegistry().count("bell"), 0);
  world.step(3);
  EXPECT_EQ(hero->energy, 3);
}

TEST(FlyingEnemyGl, ItsRecordRoundTripsAndAPlaceThatIsNoNumberIsItsStart) {
  seedRandom(5);
  EnemyWorld world(EnemyWorld::flatGround(60));
  FlyingEnemy* e = flyer(world, Vector2D(20.0f, 5.0f), Vector2D(8, 2), bat());
  world.step(100);
  std::string bytes = record::save(e);
  EXPECT_EQ(e->savedValueCount(), 12);
  EXPECT_EQ(bytes.size(), 4u + 6 * 8 + 24);

  FlyingEnemy copy(Vector2D(3.0f, 3.0f), Vector2D(1, 1), bat());
  record::load(&copy, bytes);
  EXPECT_EQ(copy.getPosition(), e->getPosition());
  EXPECT_EQ(copy.getStartPosition(), Vector2D(20.0f, 5.0f));
  EXPECT_EQ(copy.getDirection(), e->getDirection());
  EXPECT_EQ(record::save(&copy), bytes);

  record::putDouble(bytes, 4, std::nan(""));
  record::putDouble(bytes, 4 + 4 * 8, 0.0);  // a direction of 0
  record::load(&copy, bytes);
  EXPECT_EQ(copy.getPosition(), Vector2D(20.0f, 5.0f));
  EXPECT_EQ(copy.getDirection(), 1.0f);
}

TEST(FlyingEnemyGl, ASpeedOrSplineLengthNotAbove0IsReportedAndADefaultFlown) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  for (const char* speed : {"0", "-3", "fast"}) {
    SCOPED_TRACE(speed);
    LogCapture log;
    FlyingEnemy* e = flyer(world, Vector2D(20.0f, 5.0f), Vector2D(8, 2),
                           bat({{"speed", speed}, {"splineLength", "0"}}));
    EXPECT_EQ(e->getSpeed(), 1.0f);
    EXPECT_EQ(e->getSplineLength(), 3.0f);
    EXPECT_TRUE(log.contains(std::string("[QUARVL]: FlyingEnemy: property speed=\"") + speed +
                             "\" must be above 0, 1 used"));
    world.step(300);
    EXPECT_TRUE(std::isfinite(e->getPosition().x) && std::isfinite(e->getPosition().y));
    EXPECT_NE(e->getPosition(), Vector2D(20.0f, 5.0f));
  }
  // Without an image it is left out of the level.
  LogCapture log;
  FlyingEnemy* none = flyer(world, Vector2D(20.0f, 5.0f), Vector2D(8, 2), {{"speed", "2"}});
  EXPECT_FALSE(none->isUsable());
  EXPECT_FALSE(none->isActive());
  EXPECT_TRUE(log.contains("[QUARVL]: FlyingEnemy at (20, 5) has no image; it is left out of the level"));
}
