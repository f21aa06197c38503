// The magician on scripted timelines at 1/60 s: the magic strikes' boxes and
// windows (ahead on a tap, upward with up held), standing while it casts or
// charges on the ground, the charge with its zoom, shake and drill rate, the
// drill that only falls, the jump lift taken from the level at each respawn,
// and what sets it apart from the fighter (smashing, the charge level, the
// upward box).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Core/Animation.h"
#include "support/HeroWorld.h"

namespace {

const float DT = HeroWorld::DT;
const float PIXEL = 1.0f / 32.0f;

// Open ground with room above for the highest jumps: rows 14 and 15 solid.
std::vector<std::string> highRoom(int width = 200) {
  std::vector<std::string> rows(16, std::string(static_cast<size_t>(width), '.'));
  rows[14] = std::string(static_cast<size_t>(width), '#');
  rows[15] = rows[14];
  return rows;
}

int shown(Player* hero) { return hero->getAnimation()->getCurrentSequenceIndex(); }

}  // namespace

TEST(MagicianGl, ATapCastsMagicAheadAndWithUpHeldMagicUpward) {
  struct Case {
    const char* what;
    bool up;
    // Frames after the release in which the box is open, and the frame in
    // which the cast is over.
    int firstOpen;
    int lastOpen;
    int ends;
  } cases[] = {
      // 0.04 s to 0.19 s of a 0.2 s attack.
      {"attack", false, 3, 11, 12},
      // 0.15 s to 0.4 s of a 0.5 s magic upward (the timer of the 24th
      // frame, summed frame by frame, lands a hair past 0.4 s).
      {"magic upward", true, 9, 23, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeroWorld world(HeroWorld::flatGround(200));
    MagicianPlayer* hero = world.magician(20.5f, 10.0f);
    world.step();
    if (c.up) world.press(BUTTON_UP);
    world.press(BUTTON_B);
    world.step(6);
    EXPECT_EQ(hero->getAttackTimer(), -1.0f);  // nothing until the release
    EXPECT_EQ(hero->getMagicUpTimer(), -1.0f);
    world.release(BUTTON_B);

    int first = 0;
    int last = 0;
    int frame = 0;
    Vector2D box;
    Vector2D size;
    Vector2D other;
    Vector2D otherSize;
    while (frame < 60) {
      world.step();
      ++frame;
      float timer = c.up ? hero->getMagicUpTimer() : hero->getAttackTimer();
      if (timer == -1.0f) break;
      EXPECT_NEAR(timer, frame * DT, 1e-5f);
      EXPECT_EQ(shown(hero), MagicianPlayer::SWORD);
      bool open = c.up ? hero->getMagicBox(box, size) : hero->getAttackBox(box, size);
      // Only one of the two strikes at a time.
      EXPECT_FALSE(c.up ? hero->getAttackBox(other, otherSize) : hero->getMagicBox(other, otherSize));
      if (!open) {
        EXPECT_EQ(box, Vector2D(0, 0));
        continue;
      }
      if (first == 0) first = frame;
      last = frame;
      // Ahead of the hero (facing left: a negative width); the magic upward
      // a whole sprite height above its middle and half its size, the
      // attack a little up and a third of its size.
      Vector2D s = hero->getSize();
      EXPECT_LT(size.x, 0.0f);
      if (c.up) {
        EXPECT_EQ(size, s * 0.5f);
        EXPECT_EQ(box, hero->getPosition() + Vector2D(0.25f * s.x, -s.y));
      } else {
        EXPECT_EQ(size, s * 0.33f);
        EXPECT_EQ(box, hero->getPosition() + Vector2D(0.25f * s.x, -0.25f * s.y));
      }
    }
    EXPECT_EQ(first, c.firstOpen);
    EXPECT_EQ(last, c.lastOpen);
    EXPECT_EQ(frame, c.ends);
    EXPECT_FALSE(hero->getAttackBox(box, size));
    EXPECT_FALSE(hero->getMagicBox(box, size));
    EXPECT_EQ(hero->getCharge(), 0.0f);
    EXPECT_EQ(world.takeBursts(1), 0);
  }
}

TEST(MagicianGl, OnTheGroundTheMagicianStandsWhileItPressesCastsOrChargesButSteersInTheAir) {
  HeroWorld world(HeroWorld::flatGround(200));
  MagicianPlayer* hero = world.magician(20.5f, 10.0f);
  world.step();
  world.press(BUTTON_RIGHT);
  world.step(30);
  ASSERT_EQ(hero->getVelocity().x, 11.0f);

  // B down: friction alone from the first frame, through the attack after
  // a tap, until the attack is over.
  world.press(BUTTON_B);
  world.step(3);
  world.release(BUTTON_B);
  world.step(11);
  EXPECT_NEAR(hero->getVelocity().x, 11.0f * std::pow(0.85f, 14), 1e-3f);
  world.step();
  EXPECT_EQ(hero->getAttackTimer(), -1.0f);
  world.step(40);
  EXPECT_EQ(hero->getVelocity().x, 11.0f);

  // Holding up with the tap, the magic upward stops walking as long as it runs.
  world.press(BUTTON_UP);
  world.press(BUTTON_B);
  world.step();
  world.release(BUTTON_B);
  world.step(29);
  EXPECT_LT(hero->getVelocity().x, 0.1f);
  EXPECT_NE(hero->getMagicUpTimer(), -1.0f);
  EXPECT_FALSE(hero->isClimbing());
  world.release(BUTTON_UP);
  world.step(40);
  EXPECT_EQ(hero->getVelocity().x, 11.0f);

  // No jump while B is down, even a fresh press of A.
  world.press(BUTTON_B);
  world.step();
  world.press(BUTTON_A);
  world.step(5);
  EXPECT_TRUE(hero->isOnGround());
  world.release(BUTTON_A);
  world.release(BUTTON_B);
  world.step(12);

  // In the air it steers through a cast and a charge. B pressed again while
  // the attack runs adds no charge; held on, the charge starts from 0 once
  // the attack is over.
  world.press(BUTTON_A);
  world.step(5);
  world.release(BUTTON_A);
  world.step(2);
  world.release(BUTTON_RIGHT);
  world.press(BUTTON_LEFT);
  world.press(BUTTON_B);
  world.step();
  world.release(BUTTON_B);
  world.step();
  ASSERT_GE(hero->getAttackTimer(), 0.0f);
  world.press(BUTTON_B);
  world.step(5);
  EXPECT_EQ(hero->getCharge(), 0.0f);
  EXPECT_LT(hero->getVelocity().x, 0.0f);  // turned round in the air
  EXPECT_FALSE(hero->isOnGround());
  world.stepUntil([&] { return hero->getAttackTimer() == -1.0f; });
  EXPECT_EQ(hero->getCharge(), DT);
}

TEST(MagicianGl, AHeldBChargesOnTheGroundAndTheReleaseDrillsForAsLongAsTheCharge) {
  struct Case {
    int heldFrames;
    float charge;  // at the release
  } cases[] = {{30, 0.5f}, {60, 1.0f}, {120, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heldFrames);
    HeroWorld world(HeroWorld::flatGround(200));
    MagicianPlayer* hero = world.magician(20.5f, 10.0f);
    world.step();
    const Vector2D standing = hero->getPosition();
    world.press(BUTTON_B);
    world.press(BUTTON_RIGHT);  // refused while charging on the ground
    float level = 0.0f;
    float charge = 0.0f;
    for (int frame = 1; frame <= c.heldFrames; ++frame) {
      // The zoom follows the charge held when the frame begins.
      float zoom = charge > 0.2f ? std::fmin(1.8f, 1.0f + 2.0f * (charge - 0.2f) / 1.3f) : 1.0f;
      if (frame == 20) world.press(BUTTON_A);
      world.step();
      charge = hero->getCharge();
      ASSERT_NEAR(charge, std::fmin(1.5f, frame * DT), 1e-4f);
      ASSERT_EQ(hero->getPosition(), standing) << frame;  // it stays where it is, on the ground
      ASSERT_TRUE(hero->isOnGround());
      ASSERT_NEAR(world.env->getZoom().x, zoom, 1e-5f) << frame;
      ASSERT_LE(std::fabs(world.env->getOffset().x), charge * 0.4f / 1.5f / 2.0f + 1e-6f);
      bool charging = frame >= 12;  // 0.2 s
      ASSERT_EQ(hero->getChargeLevel(level), charging) << frame;
      if (!charging) {
        ASSERT_EQ(level, 0.0f);
        ASSERT_NE(shown(hero), MagicianPlayer::DRILL);
        continue;
      }
      ASSERT_NEAR(level, charge / 1.5f, 1e-6f);
      ASSERT_EQ(shown(hero), MagicianPlayer::DRILL);
      // 8 frames a second at 0.2 s, 30 at 0.75 s, 60 at the full charge.
      int rate = hero->getAnimation()->getCurrentSequence()->fps;
      ASSERT_EQ(rate, static_cast<int>(charge * 60.0f / 1.5f)) << frame;
      if (frame == 12) {
        ASSERT_EQ(rate, 8);
      } else if (frame == 45) {
        ASSERT_NEAR(rate, 30, 1);
      } else if (charge == 1.5f) {
        ASSERT_EQ(rate, 60);
      }
    }
    EXPECT_NEAR(charge, c.charge, 1e-4f);
    world.release(BUTTON_A);
    world.release(BUTTON_B);

    world.step();
    EXPECT_TRUE(hero->isDrilling());
    EXPECT_NEAR(hero->getCharge(), c.charge - DT, 1e-4f);
    // The drill spends the charge: its level and rate follow it down until
    // the charge is below 0.2 s, and the magician stays put all the while.
    int frames = 1;
    while (hero->isDrilling() && frames < 200) {
      world.step();
      ++frames;
      ASSERT_EQ(hero->getPosition(), standing);
      bool charged = hero->getCharge() >= 0.2f;
      ASSERT_EQ(hero->getChargeLevel(level), charged);
      if (charged) {
        ASSERT_EQ(shown(hero), MagicianPlayer::DRILL);
        ASSERT_EQ(hero->getAnimation()->getCurrentSequence()->fps,
                  static_cast<int>(hero->getCharge() * 60.0f / 1.5f));
      }
    }
    EXPECT_NEAR(frames, c.charge * 60.0f, 1.0f);
    EXPECT_EQ(hero->getCharge(), 0.0f);
    EXPECT_EQ(hero->getAttackTimer(), -1.0f);  // a drill is no attack
    world.step(2);
    EXPECT_GT(hero->getVelocity().x, 0.0f);  // walking again
    EXPECT_EQ(world.env->getZoom(), Vector2D(1, 1));
    EXPECT_EQ(world.env->getOffset(), Vector2D(0, 0));
  }
}

TEST(MagicianGl, ADrillInTheAirOnlyFallsAndCarriesItsSpeedAlongTheGround) {
  // With the higher jump bought in the shop there is time to charge in the air.
  HeroWorld world(highRoom());
  world.level.setPeakJumpAcceleration(-130.0f);
  MagicianPlayer* hero = world.magician(20.5f, 14.0f);
  world.step();
  hero->respawn();
  world.step(30);
  world.press(BUTTON_RIGHT);
  world.press(BUTTON_A);
  world.step(2);
  // Charging in the air: the magician keeps steering and its jump goes on.
  world.press(BUTTON_B);
  float highest = hero->getPosition().y;
  for (int frame = 0; frame < 40; ++frame) {
    world.step();
    highest = std::fmin(highest, hero->getPosition().y);
  }
  ASSERT_NEAR(hero->getCharge(), 40 * DT, 1e-4f);
  EXPECT_LT(highest, hero->getCheckPoint().y - 6.0f);
  EXPECT_EQ(hero->getVelocity().x, 11.0f);
  EXPECT_GT(hero->getPosition().y, highest);  // over the top, falling
  EXPECT_FALSE(hero->isOnGround());
  world.release(BUTTON_A);
  world.release(BUTTON_B);
  world.release(BUTTON_RIGHT);

  int inAir = 0;
  int onGround = 0;
  float vy = hero->getVelocity().y;
  world.step();
  while (hero->isDrilling()) {
    // No friction and no input: the speed stays as it was; gravity alone
    // pulls it down until it lands.
    ASSERT_EQ(hero->getVelocity().x, 11.0f);
    if (hero->isOnGround()) {
      ++onGround;
      ASSERT_EQ(hero->getVelocity().y, 0.0f);
    } else {
      ++inAir;
      ASSERT_NEAR(hero->getVelocity().y, std::fmin(25.0f, vy + 85.0f * DT), 1e-4f);
    }
    vy = hero->getVelocity().y;
    world.step();
  }
  EXPECT_GT(inAir, 5);
  EXPECT_GT(onGround, 5);  // it slid on along the ground at 11 tiles a second
  world.step();
  EXPECT_NEAR(hero->getVelocity().x, 11.0f * 0.85f, 1e-4f);  // then friction again
}

TEST(MagicianGl, TheJumpLiftIsTheLevelsAtEachRespawn) {
  HeroWorld world(highRoom());
  MagicianPlayer* hero = world.magician(20.5f, 14.0f);
  world.step();
  const float ground = hero->getPosition().y;
  EXPECT_EQ(hero->peakJumpAcceleration, -90.0f);

  // A held past the lift's 0.5 s, then let go before the landing (a hero
  // landing with A held jumps again).
  auto apex = [&] {
    float top = ground;
    world.press(BUTTON_A);
    for (int frame = 0; frame < 40; ++frame) {
      world.step();
      top = std::fmin(top, hero->getPosition().y);
    }
    world.release(BUTTON_A);
    world.stepUntil([&] {
      top = std::fmin(top, hero->getPosition().y);
      return hero->isOnGround();
    });
    EXPECT_EQ(hero->getPosition().y, ground);
    return ground - top;
  };
  // A jump held all the way: -14 tiles/s up, lifted by the acceleration
  // fading to 0 over 0.5 s, against gravity; worked out frame by frame.
  EXPECT_NEAR(apex(), 4.41f, 2 * PIXEL);

  struct Case {
    const char* what;
    float levelValue;
    float lift;  // after the respawn
    float apex;
  } cases[] = {
      {"a higher jump bought in the shop", -130.0f, -130.0f, 7.66f},
      {"no number", std::numeric_limits<float>::quiet_NaN(), -130.0f, 7.66f},
      {"beyond every number", -std::numeric_limits<float>::infinity(), -130.0f, 7.66f},
      {"the start value", -90.0f, -90.0f, 4.41f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.level.setPeakJumpAcceleration(c.levelValue);
    hero->respawn();
    world.step(30);
    EXPECT_EQ(hero->peakJumpAcceleration, c.lift);
    EXPECT_NEAR(apex(), c.apex, 2 * PIXEL);
  }

  // The respawn after a lost life takes the level's value too.
  world.level.setPeakJumpAcceleration(-110.0f);
  hero->hurt(true);
  world.stepUntil([&] { return hero->energy != 0; }, 200);
  EXPECT_EQ(hero->peakJumpAcceleration, -110.0f);
}

TEST(MagicianGl, OnlyTheMagicianSmashesChargesAndStrikesUpward) {
  HeroWorld world(HeroWorld::flatGround(200));
  FighterPlayer* fighter = world.fighter(20.5f, 10.0f);
  MagicianPlayer* magician = world.magician(40.5f, 10.0f);
  world.step();
  EXPECT_FALSE(fighter->canSmash());
  EXPECT_TRUE(magician->canSmash());
  EXPECT_TRUE(fighter->isFighter() && !fighter->isMagician());
  EXPECT_TRUE(magician->isMagician() && !magician->isFighter());

  // The same buttons for both: up with a tap, then a long charge released.
  float level = 0.0f;
  Vector2D box;
  Vector2D size;
  world.press(BUTTON_UP);
  world.press(BUTTON_B);
  world.step();
  world.release(BUTTON_B);
  bool fighterUp = false;
  bool magicianUp = false;
  for (int frame = 0; frame < 30; ++frame) {
    world.step();
    fighterUp = fighterUp || fighter->getMagicBox(box, size);
    magicianUp = magicianUp || magician->getMagicBox(box, size);
  }
  world.release(BUTTON_UP);
  EXPECT_FALSE(fighterUp);
  EXPECT_TRUE(magicianUp);

  world.press(BUTTON_B);
  world.step(60);
  EXPECT_FALSE(fighter->getChargeLevel(level));  // the fighter's charge is its dash's
  EXPECT_EQ(level, 0.0f);
  EXPECT_TRUE(magician->getChargeLevel(level));
  world.release(BUTTON_B);
  world.step();
  ASSERT_TRUE(fighter->isDashing());
  ASSERT_TRUE(magician->isDrilling());
  EXPECT_TRUE(fighter->getDashLevel(level));
  EXPECT_FALSE(magician->getDashLevel(level));  // a drill is no dash
  EXPECT_EQ(level, 0.0f);
}
