// The jumping enemy in frames of 1/60 s: its beat and its trigger, the
// rest height it never sinks below, what kills it and what it hurts, its
// record.
#include <gtest/gtest.h>

#include <cmath>

#include "Core/Animation.h"
#include "Misc/Utilities.h"
#include "Objects/Enemies/JumpingEnemy.h"
#include "support/EnemyWorld.h"
#include "support/LogCapture.h"
#include "support/RecordBytes.h"

namespace {

const float DT = EnemyWorld::DT;

PropertyMap toad(const PropertyMap& extra = PropertyMap()) {
  PropertyMap p = {{"idleAnimation", "enemies/toad_idle.png|4"},
                   {"jumpAnimation", "enemies/toad_jump.png|8"}};
  for (const auto& e : extra) p[e.first] = e.second;
  return p;
}

JumpingEnemy* jumper(EnemyWorld& world, const Vector2D& at, const PropertyMap& properties) {
  return world.add(new JumpingEnemy(at, Vector2D(1, 1), properties));
}

// Frames from a jump to the next on the beat: the timer grows from 0 in
// the frame of the jump until it reaches the delay; the next frame jumps.
int beatFrames(float delay) {
  float t = 0.0f;
  int n = 0;
  do {
    t += DT;
    ++n;
  } while (t < delay);
  return n;
}

}  // namespace

TEST(JumpingEnemyGl, OnItsBeatItJumpsEveryDelayFromARandomStartAndNeverSinksBelowItsRest) {
  seedRandom(11);
  EnemyWorld world(EnemyWorld::flatGround(60));
  JumpingEnemy* e = jumper(world, Vector2D(20.5f, 9.0f), toad());
  JumpingEnemy* other = jumper(world, Vector2D(30.5f, 9.0f), toad());
  // Each starts at its own random point of the 4-second beat.
  EXPECT_GE(e->getJumpTimer(), 0.0f);
  EXPECT_LT(e->getJumpTimer(), 4.0f);
  EXPECT_NE(e->getJumpTimer(), other->getJumpTimer());
  float start = e->getJumpTimer();

  std::vector<int> jumps;
  float highest = 9.0f;
  for (int frame = 1; frame <= 1200; ++frame) {
    world.step();
    if (e->getJumpTimer() == DT) jumps.push_back(frame);  // the frame of a jump
    ASSERT_LE(e->getPosition().y, 9.0f);
    ASSERT_LE(e->getVelocity().y, 25.0f);
    ASSERT_EQ(e->getPosition().x, 20.5f);
    highest = std::min(highest, e->getPosition().y);
  }
  ASSERT_GE(jumps.size(), 4u);
  // The first after the rest of the drawn part of the beat, then every 4 s.
  EXPECT_NEAR(jumps[0] * DT, 4.0f - start, 2 * DT);
  for (size_t i = 1; i < jumps.size(); ++i) EXPECT_EQ(jumps[i] - jumps[i - 1], beatFrames(4.0f));
  EXPECT_LT(highest, 6.0f);
}

TEST(JumpingEnemyGl, OnATriggerItJumpsAtOnceWhenTheHeroGoesUpNearItThenWaitsItsDelay) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  // Resting in the air, so that the hero can jump beside it untouched.
  JumpingEnemy* e = jumper(world, Vector2D(23.5f, 5.5f), toad({{"moveTriggerDistance", "5"},
                                                                {"jumpDelay", "3"},
                                                                {"jumpSound", "audio/hop"}}));
  EXPECT_EQ(e->getJumpTimer(), -1.0f);
  FighterPlayer* hero = world.fighter(20.5f, 10.0f);  // 3 tiles left of it and 3 below
  world.step(120);
  EXPECT_EQ(e->getJumpTimer(), -1.0f);  // a hero standing near sets nothing off
  EXPECT_EQ(e->getPosition().y, 5.5f);

  world.press(BUTTON_A);
  world.step();
  ASSERT_LT(hero->getVelocity().y, 0.0f);
  EXPECT_EQ(e->getJumpTimer(), DT);  // in the hero's first frame up
  EXPECT_EQ(e->getAnimation().getCurrentSequenceIndex(), JumpingEnemy::JUMP);
  world.release(BUTTON_A);
  world.stepUntil([&] { return hero->isOnGround(); });
  // Jumping again before the delay is over sets nothing off.
  world.press(BUTTON_A);
  world.step(5);
  world.release(BUTTON_A);
  EXPECT_GT(e->getJumpTimer(), 0.0f);
  world.stepUntil([&] { return e->getJumpTimer() == -1.0f; });
  EXPECT_EQ(e->getPosition().y, 5.5f);
  EXPECT_EQ(e->getAnimation().getCurrentSequenceIndex(), JumpingEnemy::IDLE);

  // Farther than 5 tiles: nothing.
  world.stepUntil([&] { return hero->isOnGround(); });
  hero->setPosition(Vector2D(18.5f, 8.5f));
  world.press(BUTTON_A);
  world.step(10);
  world.release(BUTTON_A);
  EXPECT_EQ(e->getJumpTimer(), -1.0f);
}

TEST(JumpingEnemyGl, OnlyAnOverlappingAttackKillsItAndOnlyWithADieAnimation) {
  for (bool mortal : {true, false}) {
    SCOPED_TRACE(mortal);
    EnemyWorld world(EnemyWorld::flatGround(60));
    PropertyMap properties = toad({{"moveTriggerDistance", "0"}});
    if (mortal) properties["dieAnimation"] = "enemies/toad_die.png|8";
    JumpingEnemy* e = jumper(world, Vector2D(20.5f, 9.0f), properties);
    // Facing left, its sword reaches the toad without its body touching it.
    FighterPlayer* hero = world.fighter(22.1f, 10.0f);
    world.step(10);
    ASSERT_EQ(hero->energy, 4);
    world.press(BUTTON_B);
    world.step();
    world.release(BUTTON_B);
    world.stepUntil([&] { return e->isDying() || hero->energy < 4; }, 30);
    if (!mortal) {
      EXPECT_EQ(hero->energy, 3);
      EXPECT_FALSE(e->isDying());
      continue;
    }
    ASSERT_TRUE(e->isDying());
    EXPECT_EQ(hero->energy, 4);
    // While it dies it touches no one, then it is gone.
    hero->setPosition(e->getPosition());
    int frames = world.stepUntil([&] { return !e->isActive(); }, 60);
    EXPECT_LT(frames, 60);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(hero->energy, 4);
  }
}

TEST(JumpingEnemyGl, KilledInTheAirItFallsBackWhileItDiesAndItsBeatStops) {
  seedRandom(2);
  EnemyWorld world(EnemyWorld::flatGround(60));
  JumpingEnemy* e = jumper(world, Vector2D(20.5f, 9.0f),
                           toad({{"dieAnimation", "enemies/toad_die.png|2"}, {"jumpDelay", "0.5"}}));
  // The hero's sword strikes it as it rises past.
  FighterPlayer* hero = world.fighter(22.1f, 10.0f);
  world.stepUntil([&] { return e->getPosition().y < 8.9f; });
  world.press(BUTTON_B);
  world.step();
  world.release(BUTTON_B);
  world.stepUntil([&] { return e->isDying(); }, 30);
  ASSERT_TRUE(e->isDying());
  EXPECT_LT(e->getPosition().y, 9.0f);
  EXPECT_EQ(hero->energy, 4);
  hero->setPosition(Vector2D(40.5f, 8.5f));
  // Its die sheet plays 2 s; its beat of 0.5 s would have jumped again.
  for (int i = 0; i < 100; ++i) {
    world.step();
    ASSERT_TRUE(e->isDying());
  }
  EXPECT_EQ(e->getPosition().y, 9.0f);
  world.stepUntil([&] { return !e->isActive(); });
  EXPECT_FALSE(e->isVisible());
}

TEST(JumpingEnemyGl, ItsRecordRoundTripsAndRequiredAnimationsAreChecked) {
  seedRandom(4);
  EnemyWorld world(EnemyWorld::flatGround(60));
  JumpingEnemy* e = jumper(world, Vector2D(20.5f, 9.0f), toad({{"jumpDelay", "1"}}));
  world.stepUntil([&] { return e->getPosition().y < 8.0f; });
  std::string bytes = record::save(e);
  EXPECT_EQ(bytes.size(), 66u);
  JumpingEnemy copy(Vector2D(20.5f, 9.0f), Vector2D(1, 1), toad({{"jumpDelay", "1"}}));
  record::load(&copy, bytes);
  EXPECT_EQ(copy.getPosition(), e->getPosition());
  EXPECT_EQ(copy.getVelocity(), e->getVelocity());
  EXPECT_EQ(copy.getJumpTimer(), e->getJumpTimer());
  EXPECT_EQ(record::save(&copy), bytes);
  record::putDouble(bytes, 8, std::nan(""));
  record::putDouble(bytes, 32, INFINITY);
  record::load(&copy, bytes);
  EXPECT_EQ(copy.getPosition().y, 9.0f);
  EXPECT_EQ(copy.getJumpTimer(), -1.0f);

  LogCapture log;
  JumpingEnemy* none = jumper(world, Vector2D(5.5f, 9.0f), {{"idleAnimation", "enemies/toad_idle.png"}});
  EXPECT_FALSE(none->isUsable());
  EXPECT_FALSE(none->isActive());
  EXPECT_TRUE(log.contains("[QUARVL]: JumpingEnemy at (5.5, 9) needs an idleAnimation and a "
                           "jumpAnimation; it is left out of the level"));
  JumpingEnemy* still = jumper(world, Vector2D(8.5f, 9.0f), toad({{"jumpDelay", "0"}}));
  EXPECT_EQ(still->getJumpDelay(), 4.0f);
}
