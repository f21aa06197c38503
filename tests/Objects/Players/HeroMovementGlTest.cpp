// The heroes' shared movement on small maps, driven by scripted buttons at
// 1/60 s: the collision box, the impulse, energy, walking and stopping,
// jumping, ladders, slides, platforms and landing on the partner. Figures
// come from the movement constants (acceleration 120.5, friction 0.85 a
// frame, top speed 11, gravity 85, jump speed -14 with the fighter's lift
// of -110 over 0.55 s); positions move in whole pixels of 32-pixel tiles.
#include <gtest/gtest.h>

#include <cmath>

#include "Core/Animation.h"
#include "support/HeroWorld.h"

namespace {

const float DT = HeroWorld::DT;
const float PIXEL = 1.0f / 32.0f;

bool onPixel(float v) { return std::fabs(v * 32.0f - std::round(v * 32.0f)) < 1e-3f; }

}  // namespace

TEST(HeroMovementGl, TheCollisionBoxComesFromTheFirstStandingFrameAndNeverChanges) {
  HeroWorld world(HeroWorld::flatGround());
  FighterPlayer* hero = world.fighter(5.5f, 10.0f);
  EXPECT_EQ(hero->getCollisionSize(), Vector2D(0, 0));  // until the first update
  Vector2D box;
  Vector2D boxSize;
  EXPECT_FALSE(hero->getAttackBox(box, boxSize));
  EXPECT_EQ(box, Vector2D(0, 0));
  EXPECT_EQ(boxSize, Vector2D(0, 0));

  world.step();
  // The standing frame is 2 x 3 tiles; the box one tile narrower and lower.
  EXPECT_EQ(hero->getSize(), Vector2D(-2, 3));  // facing left mirrors it
  EXPECT_EQ(hero->getCollisionSize(), Vector2D(1, 2));
  EXPECT_EQ(hero->getCollisionAnchor(), Vector2D(0.5f, 0.5f));
  EXPECT_TRUE(hero->isOnGround());
  EXPECT_EQ(hero->getPosition(), Vector2D(5.5f, 8.5f));

  // A swing shows the wider sword frames; the box stays.
  world.press(BUTTON_B);
  world.step();
  world.release(BUTTON_B);
  world.step(2);
  EXPECT_EQ(hero->getSize(), Vector2D(-3, 3));
  EXPECT_EQ(hero->getCollisionSize(), Vector2D(1, 2));
}

TEST(HeroMovementGl, TheImpulseFadesWithTheTimeLeftAndEndsItsLock) {
  HeroWorld world(HeroWorld::flatGround());
  FighterPlayer* hero = world.fighter(5.5f, 10.0f);

  hero->startImpulse(Vector2D(0, 0), Vector2D(0, -20), 1.0f, true);
  hero->updateImpulse(0.75f);
  EXPECT_EQ(hero->getVelocity().y, -20.0f * 0.25f * 0.75f);
  EXPECT_TRUE(hero->isInputLocked());
  // The last quarter second: nothing left to add, the lock is released.
  Vector2D before = hero->getVelocity();
  hero->updateImpulse(0.25f);
  EXPECT_EQ(hero->getImpulseTimeLeft(), 0.0f);
  EXPECT_FALSE(hero->isInputLocked());
  EXPECT_EQ(hero->getVelocity(), before);

  // Without a running impulse neither the velocity nor the lock change.
  hero->startImpulse(Vector2D(3, 4), Vector2D(0, -20), 1.0f, true);
  hero->stopImpulse();
  hero->updateImpulse(DT);
  EXPECT_EQ(hero->getVelocity(), Vector2D(3, 4));
  EXPECT_TRUE(hero->isInputLocked());  // stopImpulse keeps the lock

  // A bounce of 0.4 s at 60 frames a second adds impulse x sum(left / 0.4) x dt.
  hero->startImpulse(Vector2D(0, 0), Vector2D(0, -20), 0.4f, false);
  for (int i = 0; i < 30; ++i) hero->updateImpulse(DT);
  EXPECT_NEAR(hero->getVelocity().y, -20.0f * 11.5f / 60.0f, 1e-3f);
}

TEST(HeroMovementGl, EnergyStaysBetweenZeroAndTheRunningLevelsLimit) {
  HeroWorld world(HeroWorld::flatGround());
  FighterPlayer* hero = world.fighter(5.5f, 10.0f);
  EXPECT_EQ(hero->energy, 4);  // no level runs: the limit every level starts with
  world.level.setEnergyLimit(6);
  world.step();  // the hero now knows its level
  struct Case {
    int energy, amount, after;
  } cases[] = {{3, 2, 5}, {5, 4, 6}, {6, 0, 6}, {1, 0, 1}, {2, -5, 0}};
  for (const Case& c : cases) {
    hero->energy = c.energy;
    hero->addEnergy(c.amount);
    EXPECT_EQ(hero->energy, c.after) << c.energy << " + " << c.amount;
  }
}

TEST(HeroMovementGl, WalkingReachesTopSpeedAndStopsWithinAboutATile) {
  HeroWorld world(HeroWorld::flatGround());
  FighterPlayer* hero = world.fighter(5.5f, 10.0f);
  world.step();

  world.press(BUTTON_RIGHT);
  float expected = 0.0f;
  int topSpeedFrame = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    world.step();
    expected = std::fmin(11.0f, (expected + 120.5f * DT) * 0.85f);
    ASSERT_NEAR(hero->getVelocity().x, expected, 1e-4f) << "frame " << frame;
    ASSERT_TRUE(onPixel(hero->getPosition().x)) << hero->getPosition().x;
    ASSERT_EQ(hero->getPosition().y, 8.5f);
    if (!topSpeedFrame && hero->getVelocity().x == 11.0f) topSpeedFrame = frame;
  }
  EXPECT_EQ(topSpeedFrame, 21);
  EXPECT_EQ(hero->getFacing(), 1);

  // Released at 11 tiles/s: 0.85 a frame; each frame moves its speed in
  // whole pixels, until a frame's move rounds to nothing.
  world.release(BUTTON_RIGHT);
  float start = hero->getPosition().x;
  float v = 11.0f;
  float distance = 0.0f;
  for (;;) {
    v *= 0.85f;
    float move = std::round(v * DT * 32.0f) / 32.0f;
    if (move == 0.0f) break;
    distance += move;
  }
  world.step(60);
  EXPECT_NEAR(hero->getPosition().x - start, distance, PIXEL);
  EXPECT_NEAR(distance, 1.04f, 0.05f);
  EXPECT_EQ(hero->getFacing(), 1);
}

TEST(HeroMovementGl, JumpHeightFollowsHowLongAIsHeld) {
  HeroWorld world(HeroWorld::flatGround());
  FighterPlayer* hero = world.fighter(5.5f, 10.0f);
  world.step();
  const float ground = hero->getPosition().y;

  struct Case {
    int heldFrames;
    float apex;  // tiles above the ground, worked out frame by frame
  } cases[] = {{1, 1.94f}, {12, 4.75f}, {40, 6.37f}};
  for (const Case& c : cases) {
    float top = ground;
    world.press(BUTTON_A);
    for (int frame = 0; frame < 90; ++frame) {
      if (frame == c.heldFrames) world.release(BUTTON_A);
      world.step();
      top = std::fmin(top, hero->getPosition().y);
    }
    EXPECT_NEAR(ground - top, c.apex, 2 * PIXEL) << c.heldFrames << " frames";
    EXPECT_TRUE(hero->isOnGround());
    EXPECT_EQ(hero->getPosition().y, ground);
  }
  EXPECT_EQ(world.takeBursts(8), 3);  // dust at each take-off

  // A fresh press lasts until A is released: a hero landing with A still
  // held jumps again at once.
  world.press(BUTTON_A);
  world.step();
  EXPECT_FALSE(hero->isOnGround());
  EXPECT_LT(world.stepUntil([&] { return hero->isOnGround(); }, 120), 120);
  world.step();
  EXPECT_FALSE(hero->isOnGround());
  EXPECT_EQ(hero->getJumpTimer(), DT);
}

TEST(HeroMovementGl, PlatformsAreJumpedThroughFromBelowAndStoodOn) {
  std::vector<std::string> rows = HeroWorld::flatGround();
  rows[6] = std::string(8, '.') + std::string(7, '=') + std::string(45, '.');
  HeroWorld world(rows);
  FighterPlayer* hero = world.fighter(11.5f, 10.0f);
  world.step();
  world.press(BUTTON_A);
  world.step(40);
  world.release(BUTTON_A);
  world.step(60);
  EXPECT_TRUE(hero->isOnGround());
  EXPECT_EQ(hero->getPosition().y + 1.5f, 6.0f);  // feet on the platform's top
}

TEST(HeroMovementGl, LaddersAreGrabbedNearTheirMiddleClimbedAndLeft) {
  // A ladder in column 5 from row 3 (its top) down to the ground.
  std::vector<std::string> rows = HeroWorld::flatGround();
  rows[3][5] = 'T';
  for (int r = 4; r < 10; ++r) rows[static_cast<size_t>(r)][5] = 'H';
  HeroWorld world(rows);

  struct Case {
    float x;
    bool grabs;
  } cases[] = {{5.2f, false}, {5.25f, false}, {5.3f, true}, {5.7f, true}, {5.75f, false}};
  for (const Case& c : cases) {
    world.players.clear();
    FighterPlayer* hero = world.fighter(c.x, 10.0f);
    world.step();
    world.press(BUTTON_UP);
    world.step();
    world.release(BUTTON_UP);
    EXPECT_EQ(hero->isClimbing(), c.grabs) << c.x;
    if (c.grabs) {
      EXPECT_EQ(hero->getPosition().x, 5.5f);  // to the ladder's middle
      EXPECT_NEAR(hero->getPosition().y, 8.5f - 7.7f * DT, 1e-5f);
    }
    delete hero;
  }

  world.players.clear();
  FighterPlayer* hero = world.fighter(5.4f, 10.0f);
  world.step();
  world.press(BUTTON_UP);
  world.step(30);
  EXPECT_NEAR(hero->getPosition().y, 8.5f - 30 * 7.7f * DT, 1e-3f);  // 0.7 x top speed
  // Still: the hero hangs on the ladder and its climbing picture stops.
  world.release(BUTTON_UP);
  world.step();
  EXPECT_TRUE(hero->isClimbing());
  EXPECT_EQ(hero->getVelocity().y, 0.0f);
  EXPECT_FALSE(hero->getAnimation()->isPlaying());
  // At the top it keeps hanging with its feet in the top row.
  world.press(BUTTON_UP);
  world.step(60);
  EXPECT_TRUE(hero->isClimbing());
  EXPECT_EQ(hero->getVelocity().y, 0.0f);
  EXPECT_GE(hero->getPosition().y + 1.5f, 3.0f);
  EXPECT_LT(hero->getPosition().y + 1.5f, 4.0f);
  world.release(BUTTON_UP);
  // A jump leaves the ladder and lands on its top.
  world.press(BUTTON_A);
  world.step();
  world.release(BUTTON_A);
  EXPECT_FALSE(hero->isClimbing());
  world.step(90);
  EXPECT_TRUE(hero->isOnGround());
  EXPECT_EQ(hero->getPosition().y + 1.5f, 3.0f);
  EXPECT_EQ(world.takeBursts(8), 0);  // no dust from a ladder

  // Down from the top to the ground: in the frame the feet leave the
  // ladder the hero lets go and falls on.
  world.press(BUTTON_DOWN);
  world.step();
  EXPECT_TRUE(hero->isClimbing());
  int frames = world.stepUntil([&] { return !hero->isClimbing() && hero->isOnGround(); }, 200);
  EXPECT_LT(frames, 200);
  EXPECT_EQ(hero->getPosition().y + 1.5f, 10.0f);
}

TEST(HeroMovementGl, ASlideTakesOverFromTheGroundAndSpeedsTheHeroUp) {
  // Ground of rock, then a slide down to the right from column 20.
  std::vector<std::string> rows(12, std::string(120, '.'));
  rows[10] = std::string(20, '#') + std::string(100, '>');
  rows[11] = std::string(120, '#');
  HeroWorld world(rows);
  FighterPlayer* hero = world.fighter(17.5f, 10.0f);
  world.step();
  hero->startImpulse(Vector2D(0, 0), Vector2D(5, 0), 5.0f, false);
  world.press(BUTTON_RIGHT);
  world.stepUntil([&] { return hero->getSlideDirection() != 0; });
  // Both feet on the slide: stopped, the push ended.
  EXPECT_EQ(hero->getSlideDirection(), 1);
  EXPECT_GE(hero->getPosition().x - 0.5f, 20.0f);
  EXPECT_EQ(hero->getVelocity().x, 0.0f);
  EXPECT_EQ(hero->getImpulseTimeLeft(), 0.0f);

  // On the slide the buttons do nothing; the speed grows by 0.03 x 120.5 a
  // second, up to twice the top speed.
  world.release(BUTTON_RIGHT);
  world.press(BUTTON_LEFT);
  world.press(BUTTON_A);
  for (int frame = 1; frame <= 30; ++frame) {
    world.step();
    ASSERT_NEAR(hero->getVelocity().x, frame * 0.03f * 120.5f * DT, 1e-4f) << frame;
    ASSERT_TRUE(hero->isOnGround());
  }
  hero->setVelocity(Vector2D(21.99f, 0));
  world.step(10);
  EXPECT_EQ(hero->getVelocity().x, 22.0f);
  EXPECT_EQ(hero->getSlideDirection(), 1);
}

TEST(HeroMovementGl, AFallingHeroLandsOnItsVisibleSwitchedOutPartner) {
  HeroWorld world(HeroWorld::flatGround());
  MagicianPlayer* partner = world.magician(10.5f, 10.0f, false);
  FighterPlayer* hero = world.fighter(10.5f, 4.0f);
  world.step(120);
  // The partner's box (its sprite less a quarter tile) has its top at
  // 8.5 - 2.75 / 2; the faller's box (its own, plus 0.75) ends there.
  EXPECT_TRUE(hero->isOnGround());
  EXPECT_NEAR(hero->getPosition().y + 1.375f, 8.5f - 1.375f, 1e-5f);
  EXPECT_EQ(partner->getPosition().y, 8.5f);

  // A rising move is never shortened.
  EXPECT_EQ(hero->landOnPartner(Vector2D(0, -0.5f), &world.level), Vector2D(0, -0.5f));

  // An invisible partner is no ground.
  partner->setVisible(false);
  world.step(60);
  EXPECT_EQ(hero->getPosition().y, 8.5f);
}
