// The walking enemy on small maps, in frames of 1/60 s: its patrol under
// gravity with turns at walls and cliffs, the chase, its attacks and jumps,
// how it hurts the hero and how the hero beats it, the beating and the
// death with the return, the rewards, the sleep until a key, and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Core/Animation.h"
#include "Objects/Enemies/WalkingEnemy.h"
#include "support/EnemyWorld.h"
#include "support/LogCapture.h"
#include "support/QuadCapture.h"

namespace {

const float DT = EnemyWorld::DT;

// The demo scarab with its walk and dead sheets, and the test's own values.
PropertyMap scarab(const PropertyMap& extra = PropertyMap()) {
  PropertyMap p = {{"walkSequence", "enemies/scarab_walk.png"},
                   {"deadSequence", "enemies/scarab_dead.png"},
                   {"fallAcc", "50"},
                   {"fallSpeed", "20"}};
  for (const auto& e : extra) p[e.first] = e.second;
  return p;
}

// A walking enemy of the world's level, updated after the heroes.
WalkingEnemy* walker(EnemyWorld& world, const Vector2D& at, const PropertyMap& properties) {
  return world.add(new WalkingEnemy(at, properties));
}

// Frames a timer of the given length runs before it reaches 0, counted as
// the game counts them (subtracting frame times in float).
int framesOf(float seconds) {
  int n = 0;
  for (float t = seconds; t > 0.0f; t -= DT) ++n;
  return n;
}

}  // namespace

TEST(WalkingEnemyGl, PatrolsUnderGravityAndTurnsAtWalls) {
  std::vector<std::string> rows = EnemyWorld::flatGround(40);
  rows[8][30] = rows[9][30] = '#';
  rows[8][5] = rows[9][5] = '#';
  EnemyWorld world(rows);
  // Numbers are leading integers: 3.9 is 3.
  WalkingEnemy* e = walker(world, Vector2D(15.5f, 6.0f), scarab({{"speed", "3.9"}, {"acc", "10"},
                                                 {"faceRight", "true"}}));
  EXPECT_EQ(e->getSettings().speed, 3.0f);
  EXPECT_EQ(e->getSize(), Vector2D(0, 0));  // until the first update

  // It falls onto the floor (its sprite of 2 x 2 tiles stands on row 10)
  // while it speeds up by acc x dt a frame up to its speed.
  float v = 0.0f;
  float x = 15.5f;
  int frames = 0;
  while (e->getFacing() == 1 && frames < 600) {
    world.step();
    ++frames;
    if (e->getFacing() == -1) break;
    v = std::min(v + 10.0f * DT, 3.0f);
    x += v * DT;
    ASSERT_EQ(e->getVelocity().x, v) << frames;
    ASSERT_EQ(e->getPosition().x, x) << frames;
    ASSERT_EQ(e->getSize(), Vector2D(2, 2)) << frames;  // facing right: not mirrored
  }
  EXPECT_EQ(e->getPosition().y, 9.0f);
  EXPECT_TRUE(e->isOnGround());
  // At the wall in column 30: turned and stopped in the same frame.
  EXPECT_EQ(e->getVelocity().x, 0.0f);
  EXPECT_LT(e->getPosition().x + 0.5f, 30.0f);
  EXPECT_GT(e->getPosition().x + 0.5f, 29.9f);
  world.step();
  EXPECT_EQ(e->getVelocity().x, -10.0f * DT);
  EXPECT_EQ(e->getSize(), Vector2D(-2, 2));  // mirrored while it faces left

  // Back and forth between the walls for a while, never into them.
  int turns = 0;
  int facing = e->getFacing();
  for (int i = 0; i < 1800; ++i) {
    world.step();
    ASSERT_GE(e->getPosition().x - 0.5f, 6.0f);
    ASSERT_LT(e->getPosition().x + 0.5f, 30.0f);
    ASSERT_EQ(e->getPosition().y, 9.0f);
    turns += e->getFacing() != facing;
    facing = e->getFacing();
  }
  EXPECT_GE(turns, 3);
}

TEST(WalkingEnemyGl, TurnsAtCliffsOnlyWhenToldTo) {
  // A ledge of columns 10 to 25 over a pit.
  std::vector<std::string> rows = EnemyWorld::flatGround(40);
  for (int c = 0; c < 40; ++c) {
    if (c < 10 || c > 25) rows[10][c] = rows[11][c] = '.';
  }
  for (bool reverse : {true, false}) {
    EnemyWorld world(rows);
    WalkingEnemy* e = walker(world, Vector2D(15.5f, 9.0f),
             scarab({{"speed", "4"}, {"acc", "20"}, {"faceRight", "true"},
                     {"reverseOnCliff", reverse ? "true" : "yes"}}));
    float lowest = 0.0f;
    float left = 100.0f;
    float right = 0.0f;
    for (int i = 0; i < 900; ++i) {
      world.step();
      lowest = std::max(lowest, e->getPosition().y);
      left = std::min(left, e->getPosition().x);
      right = std::max(right, e->getPosition().x);
    }
    if (reverse) {
      // The probe ahead (one tile out from the box's centre) finds no
      // ground: it turns with the leading edge of its box still over the ledge.
      EXPECT_EQ(lowest, 9.0f);
      EXPECT_GE(left, 10.0f);
      EXPECT_LE(right, 26.0f);
      EXPECT_GT(right, 24.0f);
      EXPECT_LT(left, 11.5f);
    } else {
      EXPECT_GE(lowest, 11.0f);  // it walked off, down to the map's bottom
    }
  }
}

TEST(WalkingEnemyGl, WithTheDefaultNumbersItStandsStillAndHurtsOnEveryContact) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  WalkingEnemy* e = walker(world, Vector2D(20.5f, 7.0f), {{"walkSequence", "enemies/scarab_walk.png"}});
  FighterPlayer* hero = world.fighter(21.1f, 10.0f);
  world.step(200);
  EXPECT_EQ(e->getPosition(), Vector2D(20.5f, 7.0f));  // no speed, no gravity
  EXPECT_FALSE(e->isOnGround());
  // Every contact hurts: the hero comes back for more after each hit.
  world.step(1);
  EXPECT_LT(hero->energy, 4);
}

namespace {

// How the hero meets the enemy in a row of the contact table.
enum class Meet { FallOnto, Beside, Behind, ClimbDown, Sword };
enum class Outcome { BeatenAndBounce, Beaten, Hit, Nothing };

struct ContactCase {
  const char* name;
  PropertyMap extra;
  Meet meet;
  bool hurtFirst;
  Outcome outcome;
};

}  // namespace

TEST(WalkingEnemyGl, ContactDecidesBetweenBeatingAndHitting) {
  const ContactCase cases[] = {
      {"falling onto it", {}, Meet::FallOnto, false, Outcome::BeatenAndBounce},
      {"falling, killByJump false", {{"killByJump", "false"}}, Meet::FallOnto, false, Outcome::Hit},
      {"falling, killByJump not exactly true", {{"killByJump", "True"}}, Meet::FallOnto, false,
       Outcome::Hit},
      {"falling while hurt", {}, Meet::FallOnto, true, Outcome::Nothing},
      {"falling, no dead sequence", {{"deadSequence", ""}}, Meet::FallOnto, false, Outcome::Hit},
      {"climbing down onto it", {}, Meet::ClimbDown, false, Outcome::Hit},
      {"standing against it", {}, Meet::Beside, false, Outcome::Hit},
      {"the sword", {}, Meet::Sword, false, Outcome::Beaten},
      {"the sword, no dead sequence", {{"deadSequence", ""}}, Meet::Sword, false, Outcome::Hit},
      {"behind an attacker between attacks", {{"attackSequence", "enemies/scarab_attack.png"}},
       Meet::Behind, false, Outcome::Nothing},
      {"in front of an attacker", {{"attackSequence", "enemies/scarab_attack.png"}}, Meet::Beside,
       false, Outcome::Hit},
  };
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> rows = EnemyWorld::flatGround(60);
    rows[4][20] = 'T';
    for (int r = 5; r < 10; ++r) rows[r][20] = 'H';
    EnemyWorld world(rows);
    // The scarab faces left, its head toward smaller x.
    WalkingEnemy* e = walker(world, Vector2D(20.5f, 9.0f), scarab(c.extra));
    float x = 20.5f;
    float feet = 10.0f;
    switch (c.meet) {
      case Meet::FallOnto: feet = 6.0f; break;
      case Meet::ClimbDown: feet = 4.0f; break;
      case Meet::Beside: x = 19.9f; break;
      case Meet::Behind: x = 21.1f; break;
      case Meet::Sword: x = 21.8f; break;
    }
    FighterPlayer* hero = world.fighter(x, feet);
    if (c.hurtFirst) hero->hit(&*e);
    int energy = hero->energy;
    if (c.meet == Meet::ClimbDown) world.press(BUTTON_DOWN);
    if (c.meet == Meet::Sword) {
      world.step();
      world.press(BUTTON_B);
      world.step();
      world.release(BUTTON_B);
    }
    Vector2D bounce;
    int frame = 0;
    for (; frame < 60 && !e->isBeaten() && hero->energy == energy; ++frame) world.step();
    bool beaten = e->isBeaten();
    bool bounced = hero->getVelocity() == Vector2D(0, -20) && hero->getImpulse() == Vector2D(0, -20) &&
                   hero->getImpulseDuration() == 0.4f && !hero->isInputLocked();
    bool hit = hero->energy < energy;
    switch (c.outcome) {
      case Outcome::BeatenAndBounce:
        EXPECT_TRUE(beaten && bounced && !hit);
        break;
      case Outcome::Beaten:
        EXPECT_TRUE(beaten && !bounced && !hit);
        break;
      case Outcome::Hit:
        EXPECT_TRUE(!beaten && hit);
        break;
      case Outcome::Nothing:
        EXPECT_TRUE(!beaten && !hit);
        EXPECT_EQ(frame, 60);
        break;
    }
    if (beaten) {
      // The dead sequence and a burst of the beating at the enemy.
      EXPECT_EQ(e->getAnimation().getCurrentSequenceIndex(), e->getDeadSequence());
      EXPECT_EQ(e->getBeatenTimer(), 8.0f);
      bool burst = false;
      for (const EnemyWorld::Burst& b : world.bursts) {
        burst = burst || (b.position == e->getPosition() && b.particles == 1);
      }
      EXPECT_TRUE(burst);
    }
  }
}

namespace {

// Drops the hero onto the enemy from four tiles above and runs frames until
// the enemy is beaten; then the hero walks off far away. False when the
// enemy was not beaten.
bool dropOnto(EnemyWorld& world, Player* hero, WalkingEnemy& enemy) {
  hero->setPosition(enemy.getPosition() - Vector2D(0.0f, 4.0f));
  hero->setVelocity(Vector2D(0, 0));
  int frames = world.stepUntil([&] { return enemy.isBeaten(); }, 120);
  hero->setPosition(Vector2D(enemy.getPosition().x + 12.0f, 8.5f));
  hero->stopImpulse();
  return frames < 120;
}

}  // namespace

TEST(WalkingEnemyGl, ABeatingLastsEightSecondsThenItGetsUpWhereItLies) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  WalkingEnemy* e = walker(world, Vector2D(20.5f, 9.0f),
           scarab({{"speed", "2"}, {"acc", "10"}, {"fureraSequence", "enemies/dizzy_stars.png"}}));
  FighterPlayer* hero = world.fighter(40.5f, 10.0f);
  world.step(30);
  ASSERT_TRUE(dropOnto(world, hero, *e));
  Vector2D lies = e->getPosition();
  int frames = 0;
  while (e->isBeaten() && frames < 1000) {
    world.step();
    ++frames;
    if (e->isBeaten()) {
      ASSERT_EQ(e->getVelocity().x, 0.0f);  // it lies still
      ASSERT_EQ(e->getPosition(), lies);
    }
  }
  EXPECT_EQ(frames, framesOf(8.0f));
  EXPECT_TRUE(e->isVisible());
  EXPECT_TRUE(e->isActive());
  EXPECT_EQ(e->getAnimation().getCurrentSequenceIndex(), e->getWalkSequence());
  world.step(30);
  EXPECT_NE(e->getPosition().x, lies.x);  // on from where it lay
}

TEST(WalkingEnemyGl, AFatalBeatingKillsItAndItReturnsOnlyWhileTheHeroIsAway) {
  EnemyWorld world(EnemyWorld::flatGround(80));
  WalkingEnemy* e = walker(world, Vector2D(20.5f, 9.0f),
           scarab({{"speed", "2"}, {"acc", "10"}, {"fatalDeath", "true"}, {"faceRight", "true"},
                   {"resurrectionTime", "2"}, {"resurrectDistance", "10"}}));
  FighterPlayer* hero = world.fighter(60.5f, 10.0f);
  world.step(60);  // it walks off its start point
  ASSERT_TRUE(dropOnto(world, hero, *e));
  Vector2D vanished = e->getPosition();
  world.step(framesOf(8.0f));
  EXPECT_FALSE(e->isVisible());
  EXPECT_TRUE(e->isWaitingToResurrect());

  // The hero within 10 tiles on both axes of where it vanished: another wait.
  hero->setPosition(vanished + Vector2D(9.0f, -0.5f));
  world.step(framesOf(2.0f) + 30);
  EXPECT_FALSE(e->isVisible());
  EXPECT_TRUE(e->isWaitingToResurrect());
  // Away on one axis: it comes back at its start, walking.
  hero->setPosition(vanished + Vector2D(11.0f, -0.5f));
  world.stepUntil([&] { return e->isVisible(); }, 200);
  EXPECT_TRUE(e->isVisible());
  EXPECT_FALSE(e->isWaitingToResurrect());
  EXPECT_FALSE(e->isBeaten());
  EXPECT_EQ(e->getPosition(), e->getStartPosition());
  EXPECT_EQ(e->getSize(), Vector2D(0, 0));  // fitted again by the next update
  EXPECT_EQ(e->getAnimation().getCurrentSequenceIndex(), e->getWalkSequence());
  world.step();
  EXPECT_EQ(std::fabs(e->getSize().x), 2.0f);

  // With a resurrection time of 0 a dead enemy is gone for good.
  WalkingEnemy* once = walker(world, Vector2D(40.5f, 9.0f), scarab({{"fatalDeath", "true"}, {"resurrectionTime", "0"}}));
  world.step(5);
  ASSERT_TRUE(dropOnto(world, hero, *once));
  world.step(framesOf(8.0f));
  EXPECT_FALSE(once->isVisible());
  EXPECT_FALSE(once->isActive());
  EXPECT_FALSE(once->isWaitingToResurrect());
}

TEST(WalkingEnemyGl, RewardsEveryHitsToRewardBeatings) {
  struct Case {
    const char* name;
    PropertyMap extra;
    int hits;           // the count drawn
    // Energy, keys and score after each of four beatings.
    int energy[4];
    int keys[4];
    int score[4];
  } cases[] = {
      // "2,3" always draws 2: one energy on every second beating.
      {"energy", {{"hitsToReward", "2,3"}}, 2, {1, 2, 2, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"score too", {{"hitsToReward", "2,3"}, {"scoreReward", "5"}}, 2, {1, 2, 2, 3}, {0, 0, 0, 0},
       {0, 5, 5, 10}},
      // One number is exactly that many; an empty range is its lower end.
      {"one number", {{"hitsToReward", "3"}, {"energyReward", "2"}}, 3, {1, 1, 3, 3}, {0, 0, 0, 0},
       {0, 0, 0, 0}},
      {"an empty range", {{"hitsToReward", "1,1"}}, 1, {2, 3, 4, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      // A key alone is paid once, and with it every reward ends.
      {"a key", {{"hitsToReward", "1,2"}, {"keyReward", "gold"}, {"energyReward", "0"}}, 1,
       {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}},
      // With the energy reward the count starts over: key and energy again.
      {"a key and energy", {{"hitsToReward", "2,3"}, {"keyReward", "gold"}}, 2, {1, 2, 2, 3},
       {0, 1, 1, 2}, {0, 0, 0, 0}},
      {"no reward by default", {}, 0, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"below one is none", {{"hitsToReward", "-3,-1"}}, 0, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyWorld world(EnemyWorld::flatGround(80));
    WalkingEnemy* e = walker(world, Vector2D(20.5f, 9.0f), scarab(c.extra));
    EXPECT_EQ(e->getSettings().hitsToReward, c.hits);
    FighterPlayer* hero = world.fighter(40.5f, 10.0f);
    world.step(5);
    hero->energy = 1;
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(dropOnto(world, hero, *e)) << i;
      EXPECT_EQ(hero->energy, c.energy[i]) << i;
      EXPECT_EQ(world.level.getKeyRegistry().count("gold"), c.keys[i]) << i;
      EXPECT_EQ(world.level.getScore(), c.score[i]) << i;
      world.step(framesOf(8.0f) + 1);
      ASSERT_FALSE(e->isBeaten());
    }
  }
}

TEST(WalkingEnemyGl, AChaserReAimsAtMostOncePerTurnTimeAndOnlyBetween3And16Tiles) {
  EnemyWorld world(EnemyWorld::flatGround(100));
  WalkingEnemy* e = walker(world, Vector2D(50.5f, 9.0f),
           scarab({{"speed", "2"}, {"fasterSpeed", "6"}, {"acc", "10"}, {"faceRight", "true"},
                   {"turnTime", "2"}}));
  FighterPlayer* hero = world.fighter(40.5f, 10.0f);
  world.step();
  EXPECT_EQ(e->getFacing(), -1);  // toward the hero, 10 tiles to its left
  EXPECT_TRUE(e->isChasing());
  world.step(40);
  EXPECT_LT(e->getVelocity().x, -2.0f);  // faster than its walk
  EXPECT_GE(e->getVelocity().x, -6.0f);

  // The hero behind it now: it keeps its way until the turn time is over.
  hero->setPosition(Vector2D(e->getPosition().x + 5.0f, 8.5f));
  // The timer set in frame 1 counts down in the frames after it.
  world.step(framesOf(2.0f) - 40);
  EXPECT_EQ(e->getFacing(), -1);
  world.step();
  EXPECT_EQ(e->getFacing(), 1);
  EXPECT_EQ(e->getVelocity().x, 0.0f);  // it stopped to turn

  // Closer than 3 tiles or farther than 16: no new aim, the chase goes on.
  for (float behind : {2.5f, 16.5f}) {
    SCOPED_TRACE(behind);
    for (int i = 0; i < framesOf(2.0f) + 60; ++i) {
      hero->setPosition(Vector2D(e->getPosition().x - behind, 8.5f));
      world.step();
    }
    EXPECT_EQ(e->getFacing(), 1);
    EXPECT_TRUE(e->isChasing());
  }

  // Not toward a hurt hero: the chase ends and the walking speed is back.
  hero->hit(&*e);
  world.step();
  EXPECT_FALSE(e->isChasing());
}

TEST(WalkingEnemyGl, AnAttackerAttacksAHeroAheadThenWaitsItsCooldown) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  WalkingEnemy* e = walker(world, Vector2D(20.5f, 9.0f),
           scarab({{"attackSequence", "enemies/scarab_attack.png"}, {"attackDistance", "3"},
                   {"attackingTime", "1"}, {"hitSound", "audio/enemy_snap"}}));
  // Behind it (it faces left): no attack.
  FighterPlayer* hero = world.fighter(22.5f, 10.0f);
  world.step(30);
  EXPECT_FALSE(e->isAttacking());
  // Ahead, on the same ground, within the attack distance.
  hero->setPosition(Vector2D(18.0f, 8.5f));
  std::vector<int> starts;
  std::vector<int> ends;
  bool attacking = false;
  for (int frame = 1; frame <= 200; ++frame) {
    world.step();
    if (e->isAttacking() && !attacking) starts.push_back(frame);
    if (!e->isAttacking() && attacking) ends.push_back(frame);
    attacking = e->isAttacking();
    if (attacking) {
      ASSERT_EQ(e->getPosition(), Vector2D(20.5f, 9.0f));  // it stands still
      ASSERT_EQ(e->getAnimation().getCurrentSequenceIndex(), e->getAttackSequence());
    }
    hero->setPosition(Vector2D(18.0f, 8.5f));  // kept in its place
  }
  ASSERT_GE(starts.size(), 2u);
  EXPECT_EQ(starts[0], 1);
  // The cooldown counts from the end of the attack.
  EXPECT_EQ(starts[1], ends[0] + framesOf(1.0f));
}

TEST(WalkingEnemyGl, AJumperLeapsAtAHeroUpToFourTilesAhead) {
  for (float ahead : {3.5f, 4.5f, -1.0f}) {
    SCOPED_TRACE(ahead);
    EnemyWorld world(EnemyWorld::flatGround(60));
    WalkingEnemy* e = walker(world, Vector2D(20.5f, 9.0f),
             scarab({{"jumpSequence", "enemies/scarab_jump.png"}, {"jumpInitialSpeed", "-15"},
                     {"speed", "1"}, {"acc", "10"}}));
    FighterPlayer* hero = world.fighter(20.5f - ahead, 10.0f);
    world.step();
    if (ahead > 4.0f || ahead < 0.0f) {
      world.step();
      EXPECT_FALSE(e->isJumping());
      continue;
    }
    EXPECT_TRUE(e->isJumping());
    EXPECT_EQ(e->getVelocity().y, -15.0f);
    EXPECT_EQ(e->getAnimation().getCurrentSequenceIndex(), e->getJumpSequence());
    float top = 9.0f;
    int frames = world.stepUntil([&] {
      top = std::min(top, e->getPosition().y);
      return !e->isJumping();
    });
    hero->setPosition(Vector2D(5.5f, 8.5f));
    EXPECT_LT(top, 7.5f);
    EXPECT_LT(frames, 60);
    EXPECT_EQ(e->getPosition().y, 9.0f);
    EXPECT_EQ(e->getAnimation().getCurrentSequenceIndex(), e->getWalkSequence());
  }
}

TEST(WalkingEnemyGl, ASleeperStaysHiddenAndHarmlessUntilTheLevelHoldsItsKeys) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  WalkingEnemy* e = walker(world, Vector2D(20.5f, 9.0f), scarab({{"enabledKey", "gold,gold"}}));
  FighterPlayer* hero = world.fighter(20.6f, 10.0f);
  EXPECT_FALSE(e->isEnabled());
  world.step(30);
  EXPECT_FALSE(e->isVisible());
  EXPECT_EQ(hero->energy, 4);
  world.level.addKeys("gold");
  world.step(30);
  EXPECT_FALSE(e->isVisible());
  EXPECT_EQ(world.level.getKeyRegistry().count("gold"), 1);
  world.level.addKeys("gold");
  world.step();
  EXPECT_TRUE(e->isEnabled());
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(world.level.getKeyRegistry().count("gold"), 0);  // it took them
  world.step(5);
  EXPECT_EQ(hero->energy, 3);
}

TEST(WalkingEnemyGl, TheStarsCircleOverItsHeadWhileItLiesBeaten) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  WalkingEnemy* e = walker(world, Vector2D(20.5f, 9.0f), scarab({{"fureraSequence", "enemies/dizzy_stars.png"}}));
  FighterPlayer* hero = world.fighter(40.5f, 10.0f);
  world.env->setPosition(Vector2D(20.5f, 9.0f));
  world.step();
  QuadCapture capture;
  EXPECT_EQ(capture.draw([&] { e->draw(&world.level); }).size(), 1u);
  ASSERT_TRUE(dropOnto(world, hero, *e));
  world.step();
  const std::vector<RecordedQuad>& quads = capture.draw([&] { e->draw(&world.level); });
  ASSERT_EQ(quads.size(), 2u);
  // The stars (48 x 24, standing on their bottom edge) on top of the 64-pixel sprite.
  EXPECT_EQ(quads[1].bottom, quads[0].top);
  EXPECT_EQ(quads[1].right - quads[1].left, 48);
  EXPECT_EQ(quads[1].bottom - quads[1].top, 24);
}

TEST(WalkingEnemyGl, ItsRecordRoundTripsAndADamagedOneStaysInRange) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  for (bool furera : {false, true}) {
    SCOPED_TRACE(furera);
    PropertyMap properties = scarab({{"speed", "2"}, {"acc", "10"}, {"faceRight", "true"}});
    if (furera) properties["fureraSequence"] = "enemies/dizzy_stars.png";
    WalkingEnemy* e = walker(world, Vector2D(20.5f, 7.0f), properties);
    world.step(20);
    std::ostringstream out;
    e->saveState(out);
    std::string bytes = out.str();
    EXPECT_EQ(e->savedValueCount(), 23);
    EXPECT_EQ(bytes.size(), furera ? 149u : 125u);

    WalkingEnemy copy(Vector2D(1.5f, 1.0f), properties);
    std::istringstream in(bytes);
    copy.loadState(in);
    EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
    EXPECT_EQ(copy.getPosition(), e->getPosition());
    EXPECT_EQ(copy.getStartPosition(), e->getStartPosition());
    EXPECT_EQ(copy.getVelocity(), e->getVelocity());
    EXPECT_EQ(copy.getFacing(), 1);
    EXPECT_TRUE(copy.isOnGround());
    std::ostringstream again;
    copy.saveState(again);
    EXPECT_EQ(again.str(), bytes);
  }

  // Values no play can reach: a position that is no number, a facing of 0.
  WalkingEnemy* e = walker(world, Vector2D(20.5f, 9.0f), scarab());
  std::ostringstream out;
  e->saveState(out);
  std::string bytes = out.str();
  double nan = std::nan("");
  bytes.replace(3, 8, reinterpret_cast<const char*>(&nan), 8);  // position x
  int32_t zero = 0;
  bytes.replace(3 + 6 * 8 + 1 + 8, 4, reinterpret_cast<const char*>(&zero), 4);  // facing
  std::istringstream in(bytes);
  e->loadState(in);
  EXPECT_EQ(e->getPosition().x, e->getStartPosition().x);
  EXPECT_EQ(e->getFacing(), -1);
  world.step(10);
  EXPECT_EQ(std::fabs(e->getSize().x), 2.0f);

  // A record cut short: what is missing reads as 0, and the enemy still plays.
  std::istringstream cut(bytes.substr(0, 40));
  e->loadState(cut);
  world.step(10);
  EXPECT_TRUE(std::isfinite(e->getPosition().x));
}

TEST(WalkingEnemyGl, WithoutAWalkSequenceItIsLeftOutOfTheLevel) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  LogCapture log;
  WalkingEnemy* e = walker(world, Vector2D(20.5f, 9.0f), {{"deadSequence", "enemies/scarab_dead.png"}});
  EXPECT_TRUE(log.contains(
      "[QUARVL]: WalkingEnemy at (20.5, 9) has no walkSequence; it is left out of the level"));
  EXPECT_FALSE(e->isUsable());
  EXPECT_FALSE(e->isActive());
  EXPECT_FALSE(e->isVisible());
  FighterPlayer* hero = world.fighter(20.5f, 10.0f);
  e->update(DT, &world.level);
  world.step(10);
  EXPECT_EQ(hero->energy, 4);
  // It still keeps its place in the level's record.
  std::ostringstream out;
  e->saveState(out);
  std::istringstream in(out.str());
  e->loadState(in);
  EXPECT_FALSE(e->isActive());
}
