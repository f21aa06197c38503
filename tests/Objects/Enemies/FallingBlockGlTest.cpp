// The falling block on small maps at 1/60 s steps: what makes it fall, the
// fall itself and the hit on the hero, the landing with its burst and its
// animation, coming back only while the hero is away, and the saved record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Objects/Enemies/FallingBlock.h"
#include "support/EnemyWorld.h"
#include "support/RecordBytes.h"

namespace {

PropertyMap blockProperties(PropertyMap extra = {}) {
  PropertyMap p = {{"image", "enemies/falling_block.png"}, {"idleAnimation", "0"},
                   {"fallAnimation", "1-2/8"},            {"hitAnimation", "3-5/12"},
                   {"fallSound", "audio/rumble"},         {"hitSound", "audio/crash"}};
  for (const auto& e : extra) p[e.first] = e.second;
  return p;
}

FallingBlock* block(EnemyWorld& world, const Vector2D& at, PropertyMap extra = {}) {
  return world.add(new FallingBlock(at, Vector2D(1, 1), blockProperties(extra)));
}

}  // namespace

TEST(FallingBlockGl, FallsOnlyWhenTheHeroIsLowerAndWithinReachAndNeverHurtsWhileHanging) {
  const struct {
    Vector2D d;  // hero - block
    bool falls;
  } cases[] = {
      {{0, 5}, true}, {{5, 5}, true}, {{0, 8}, true}, {{-4, 6.9f}, true},
      {{6, 6}, false}, {{0, 8.1f}, false}, {{0.5f, 0}, false}, {{0, -1}, false},
  };
  for (const auto& c : cases) {
    EnemyWorld world(EnemyWorld::flatGround(60));
    FighterPlayer* hero = world.fighter(30.5f, 10.0f);
    FallingBlock* b = block(world, hero->getPosition() - c.d);
    world.step(2);
    EXPECT_EQ(b->isFalling(), c.falls) << c.d.x << "," << c.d.y;
    EXPECT_EQ(b->getAnimation().getCurrentSequenceIndex(),
              c.falls ? b->getFallSequence() : b->getIdleSequence());
    // 64 x 64 frames: two tiles.
    EXPECT_EQ(b->getSize(), Vector2D(2, 2));
    // A hanging block right on the hero does it no harm.
    EXPECT_EQ(hero->energy, 4) << c.d.x << "," << c.d.y;
  }
}

TEST(FallingBlockGl, DropsFasterUpToItsTopSpeedHitsTheHeroAndBurstsOnTheGround) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  FighterPlayer* hero = world.fighter(30.5f, 10.0f);
  FallingBlock* b = block(world, Vector2D(30.5f, 1.0f));
  world.step();
  ASSERT_TRUE(b->isFalling());

  // Bursts of 8 particles are the block's landing (the hero's hit has one).
  auto landings = [&] {
    return std::count_if(world.bursts.begin(), world.bursts.end(),
                         [](const EnemyWorld::Burst& burst) { return burst.particles == 8; });
  };
  bool hitHero = false;
  int frames = 0;
  for (; frames < 120 && landings() == 0; ++frames) {
    float vy = b->getVelocity().y;
    Vector2D before = b->getPosition();
    world.step();
    float expected = std::min(vy + 40.0f / 60.0f, 20.0f);
    ASSERT_NEAR(b->getVelocity().y, expected, 1e-4f) << frames;
    hitHero = hitHero || hero->energy < 4;
    if (landings() > 0) {
      // The landing: the burst where the block was before its last move.
      EXPECT_EQ(landings(), 1);
      EXPECT_EQ(world.bursts.back().position, before);
      EXPECT_LT(b->getPosition().y - before.y, expected / 60.0f);
    }
  }
  EXPECT_TRUE(hitHero);
  EXPECT_EQ(hero->energy, 3);
  EXPECT_FLOAT_EQ(b->getVelocity().y, 20.0f);  // it reached its top speed on the way
  // On the floor: the box of 0.7 x 2 tiles with its foot line half a tile below.
  EXPECT_NEAR(b->getPosition().y, 8.8f, 0.01f);
  EXPECT_EQ(b->getAnimation().getCurrentSequenceIndex(), b->getHitSequence());
  EXPECT_TRUE(b->isVisible());

  // The landing plays through (three frames at 12 per second), then the block vanishes.
  int landing = world.stepUntil([&] { return !b->isVisible(); }, 60);
  EXPECT_NEAR(landing, 16, 2);
  EXPECT_TRUE(b->isWaitingToResurrect());
  EXPECT_EQ(b->getResurrectionTimer(), 5.0f);
  EXPECT_TRUE(b->isActive());
}

TEST(FallingBlockGl, ComesBackAtItsStartOnlyOnceTheHeroIsAwayFromWhereItLanded) {
  EnemyWorld world(EnemyWorld::flatGround(120));
  FighterPlayer* hero = world.fighter(30.5f, 10.0f);
  FallingBlock* b = block(world, Vector2D(30.5f, 3.0f), {{"hitAnimation", ""}});
  world.stepUntil([&] { return !b->isVisible(); }, 120);
  ASSERT_TRUE(b->isWaitingToResurrect());
  Vector2D landed = b->getPosition();
  const float landingSpeed = b->getVelocity().y;
  ASSERT_GT(landingSpeed, 1.0f);

  // The hero stays within 30 tiles: after 5 s the block only waits again.
  world.step(300);
  EXPECT_TRUE(b->isWaitingToResurrect());
  EXPECT_GT(b->getResurrectionTimer(), 4.9f);
  EXPECT_EQ(b->getPosition(), landed);

  hero->setPosition(Vector2D(landed.x + 31.0f, hero->getPosition().y));
  int frames = world.stepUntil([&] { return !b->isWaitingToResurrect(); }, 400);
  EXPECT_NEAR(frames, 300, 2);
  EXPECT_TRUE(b->isVisible());
  EXPECT_EQ(b->getPosition(), b->getStartPosition());
  EXPECT_FALSE(b->isFalling());
  EXPECT_EQ(b->getAnimation().getCurrentSequenceIndex(), b->getIdleSequence());
  // Its next fall starts with the speed it landed with.
  EXPECT_EQ(b->getVelocity().y, landingSpeed);
  hero->setPosition(Vector2D(30.5f, hero->getPosition().y));
  world.step(2);
  EXPECT_TRUE(b->isFalling());
  EXPECT_NEAR(b->getVelocity().y, std::min(landingSpeed + 40.0f / 60.0f, 20.0f), 1e-4f);
}

TEST(FallingBlockGl, WithoutLandingOrComingBackItVanishesForGoodWhereItLands) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  FighterPlayer* hero = world.fighter(30.5f, 10.0f);
  PropertyMap p = {{"image", "enemies/falling_block.png"}, {"resurrectionTime", "0"}};
  FallingBlock* b = world.add(new FallingBlock(Vector2D(24.5f, 4.0f), Vector2D(1, 1), p));
  EXPECT_EQ(b->getFallSequence(), -1);
  EXPECT_EQ(b->getHitSequence(), -1);
  int frames = world.stepUntil([&] { return !b->isVisible(); }, 120);
  EXPECT_LT(frames, 120);
  EXPECT_EQ(world.bursts.size(), 1u);  // in the frame it lands
  EXPECT_FALSE(b->isActive());
  EXPECT_FALSE(b->isWaitingToResurrect());
  EXPECT_EQ(hero->energy, 4);
}

TEST(FallingBlockGl, TheRecordRoundTripsAndABlockSavedInTheAirFallsOnFromThere) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  FighterPlayer* hero = world.fighter(30.5f, 10.0f);
  FallingBlock* b = block(world, Vector2D(30.5f, 1.0f));
  EXPECT_EQ(b->savedValueCount(), 9);
  world.step(10);
  ASSERT_TRUE(b->isFalling());
  std::string bytes = record::save(b);
  ASSERT_EQ(bytes.size(), 51u);
  EXPECT_EQ(bytes[0], 1);  // visible first, then active
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_NEAR(record::doubleAt(bytes, 3), 30.5, 1e-6);
  EXPECT_NEAR(record::doubleAt(bytes, 11), b->getPosition().y, 1e-6);
  EXPECT_NEAR(record::doubleAt(bytes, 27), b->getVelocity().y, 1e-6);
  EXPECT_EQ(record::doubleAt(bytes, 43), 30.0);

  // Loaded into the block as the level built it, the hero away: it hangs in the air.
  hero->setPosition(Vector2D(55.5f, hero->getPosition().y));
  FallingBlock* again = block(world, Vector2D(30.5f, 1.0f));
  record::load(again, bytes);
  world.step();
  EXPECT_FALSE(again->isFalling());
  EXPECT_EQ(again->getPosition().x, 30.5f);
  EXPECT_NEAR(again->getPosition().y, record::doubleAt(bytes, 11), 1e-6);
  // The hero below again: it falls on with the speed it had.
  hero->setPosition(Vector2D(30.5f, hero->getPosition().y));
  float saved = static_cast<float>(record::doubleAt(bytes, 27));
  world.step();
  EXPECT_TRUE(again->isFalling());
  world.step();
  EXPECT_NEAR(again->getVelocity().y, saved + 40.0f / 60.0f, 1e-4f);

  // Values no play can give keep the block in its place and its distance.
  std::string damaged = bytes;
  record::putDouble(damaged, 3, NAN);
  record::putDouble(damaged, 11, INFINITY);
  record::putDouble(damaged, 35, NAN);
  record::putDouble(damaged, 43, -1.0);
  FallingBlock* third = block(world, Vector2D(12.5f, 2.0f), {{"resurrectDistance", "12"}});
  record::load(third, damaged);
  EXPECT_EQ(third->getPosition(), Vector2D(12.5f, 2.0f));
  EXPECT_EQ(third->getResurrectionTimer(), 5.0f);
  third->setActive(false);
}
