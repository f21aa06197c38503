// The fighter's B button on scripted timelines at 1/60 s: the sword's
// attack-box window, the charge that freezes the hero and drives the
// camera's zoom and shake, and the dash with its length and its after-images.
#include <gtest/gtest.h>

#include <cmath>

#include "Core/Animation.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "support/HeroWorld.h"

namespace {

const float DT = HeroWorld::DT;

}  // namespace

TEST(FighterGl, ATapOfBSwingsTheSwordWithItsBoxOpenForTheFirst19Hundredths) {
  HeroWorld world(HeroWorld::flatGround(200));
  FighterPlayer* hero = world.fighter(20.5f, 10.0f);
  world.step();
  world.press(BUTTON_B);
  world.step(6);
  EXPECT_EQ(hero->getAttackTimer(), -1.0f);  // nothing until the release
  world.release(BUTTON_B);

  int open = 0;
  int frame = 0;
  Vector2D box;
  Vector2D size;
  while (frame < 30) {
    world.step();
    ++frame;
    if (hero->getAttackTimer() == -1.0f) break;
    EXPECT_NEAR(hero->getAttackTimer(), frame * DT, 1e-5f);
    if (hero->getAttackBox(box, size)) {
      ++open;
      // Ahead of the hero (facing left: a negative width) and a little up,
      // a third of the sword frame's size.
      EXPECT_EQ(size, hero->getSize() * 0.33f);
      EXPECT_LT(size.x, 0.0f);
      EXPECT_EQ(box, hero->getPosition() + Vector2D(0.25f * hero->getSize().x, -0.25f * hero->getSize().y));
      EXPECT_EQ(hero->getAnimation()->getCurrentSequenceIndex(), FighterPlayer::SWORD);
    }
  }
  EXPECT_EQ(open, 11);
  EXPECT_EQ(frame, 12);  // back to -1 at 0.2 s
  EXPECT_FALSE(hero->getAttackBox(box, size));
  EXPECT_EQ(box, Vector2D(0, 0));
  EXPECT_EQ(hero->getDashCharge(), 0.0f);
}

TEST(FighterGl, ASwingStopsWalkingOnTheGroundButNotSteeringInTheAir) {
  HeroWorld world(HeroWorld::flatGround(200));
  FighterPlayer* hero = world.fighter(20.5f, 10.0f);
  world.step();
  world.press(BUTTON_RIGHT);
  world.step(30);
  world.press(BUTTON_B);
  world.step();
  world.release(BUTTON_B);
  float v = hero->getVelocity().x;
  world.step(5);  // the swing runs: friction alone
  EXPECT_NEAR(hero->getVelocity().x, v * std::pow(0.85f, 5), 1e-3f);
  world.step(7);
  EXPECT_GT(hero->getVelocity().x, v * std::pow(0.85f, 12));  // walking again after 0.2 s
  world.step(30);
  EXPECT_EQ(hero->getVelocity().x, 11.0f);

  // In the air the hero steers through a swing. Pressing B while the swing
  // runs does not charge; held on, it charges from 0 once the swing is over.
  world.press(BUTTON_A);
  world.step(5);
  world.release(BUTTON_A);
  world.press(BUTTON_B);
  world.step();
  world.release(BUTTON_B);
  world.step();
  ASSERT_GE(hero->getAttackTimer(), 0.0f);
  world.press(BUTTON_B);
  world.step(5);
  EXPECT_EQ(hero->getDashCharge(), 0.0f);
  EXPECT_EQ(hero->getVelocity().x, 11.0f);
  EXPECT_FALSE(hero->isOnGround());
  world.stepUntil([&] { return hero->getAttackTimer() == -1.0f; });
  EXPECT_EQ(hero->getDashCharge(), DT);
}

TEST(FighterGl, AHeldBChargesFreezesTheHeroAndReleasesADashAsLongAsTheCharge) {
  struct Case {
    int heldFrames;
    float charge;      // at the release
    int dashFrames;    // how long the dash runs
    // Tiles it covers: each frame the charge left times 100 / 1.5 x 0.85,
    // so 56.7 x (charge² - charge x dt) / 2, give or take the pixel rounding.
    float distance;
  } cases[] = {{30, 0.5f, 30, 6.85f}, {150, 1.5f, 90, 63.04f}};
  for (const Case& c : cases) {
    HeroWorld world(HeroWorld::flatGround(200));
    FighterPlayer* hero = world.fighter(120.5f, 10.0f);
    world.step();
    // Up in the air first: the charge holds the hero where it is.
    world.press(BUTTON_A);
    world.step(20);
    world.press(BUTTON_B);
    world.step(11);
    EXPECT_FALSE(hero->isDashing());
    Vector2D held = hero->getPosition();
    float charge = hero->getDashCharge();
    for (int frame = 12; frame <= c.heldFrames; ++frame) {
      // The zoom follows the charge held when the frame begins.
      float zoom = charge > 0.2f ? std::fmin(1.8f, 1.0f + 2.0f * (charge - 0.2f) / 1.3f) : 1.0f;
      world.step();
      charge = hero->getDashCharge();
      ASSERT_EQ(hero->getVelocity(), Vector2D(0, 0)) << frame;
      ASSERT_NEAR(hero->getPosition().y, held.y, 1e-5f);
      ASSERT_FALSE(hero->isOnGround());  // so no jump and no hero switch
      ASSERT_EQ(hero->getAnimation()->getCurrentSequenceIndex(), FighterPlayer::SPRINT);
      ASSERT_NEAR(world.env->getZoom().x, zoom, 1e-5f) << frame;
      ASSERT_LE(std::fabs(world.env->getOffset().x), charge * 0.4f / 1.5f / 2.0f + 1e-6f);
    }
    EXPECT_NEAR(hero->getDashCharge(), c.charge, 1e-4f);
    world.release(BUTTON_A);
    world.release(BUTTON_B);

    float start = hero->getPosition().x;
    float level = 0.0f;
    world.step();
    EXPECT_TRUE(hero->isDashing());
    EXPECT_TRUE(hero->getDashLevel(level));
    EXPECT_NEAR(level, (c.charge - DT) / 1.5f, 1e-4f);
    EXPECT_NEAR(hero->getVelocity().x, -100.0f * (c.charge - DT) / 1.5f * 0.85f, 1e-3f);
    EXPECT_EQ(hero->getVelocity().y, 0.0f);
    EXPECT_EQ(hero->getAnimation()->getCurrentSequenceIndex(), FighterPlayer::FLY);
    int frames = 1 + world.stepUntil([&] { return !hero->isDashing(); });
    EXPECT_NEAR(frames, c.dashFrames, 1);
    EXPECT_NEAR(start - hero->getPosition().x, c.distance, 0.3f);
    EXPECT_NEAR(hero->getPosition().y, held.y, 1e-5f);  // no gravity during the dash
    EXPECT_FALSE(hero->getDashLevel(level));
    EXPECT_EQ(level, 0.0f);
    world.step(60);
    EXPECT_TRUE(hero->isOnGround());  // and it falls again
  }
}

TEST(FighterGl, ADashAgainstAWallShakesTheCameraAndEndsInHalfTheTime) {
  std::vector<std::string> rows = HeroWorld::flatGround(60);
  for (int r = 0; r < 10; ++r) rows[static_cast<size_t>(r)][15] = '#';
  HeroWorld world(rows);
  FighterPlayer* hero = world.fighter(17.5f, 10.0f);
  world.step();
  world.press(BUTTON_B);
  world.step(60);  // a charge of 1.0 s
  world.release(BUTTON_B);
  int frames = 0;
  bool shook = false;
  while (frames < 90) {
    world.step();
    ++frames;
    if (!hero->isDashing()) break;
    if (hero->getVelocity().x == 0.0f) {
      ASSERT_GE(hero->getPosition().x - 0.5f, 16.0f - 0.01f);  // at the wall
      shook = shook || world.env->getOffset() != Vector2D(0, 0);
    }
  }
  EXPECT_TRUE(shook);
  EXPECT_NEAR(frames, 31, 2);  // instead of 60
  world.step();
  EXPECT_EQ(world.env->getOffset(), Vector2D(0, 0));
}

TEST(FighterGl, StandingStillBringsTheFlourishAfterTheIdleTime) {
  HeroWorld world(HeroWorld::flatGround(200));
  FighterPlayer* hero = world.fighter(20.5f, 10.0f);
  world.step();
  hero->setIdleTimer(12.0f);
  auto shown = [&] { return hero->getAnimation()->getCurrentSequenceIndex(); };
  int first = 1 + world.stepUntil([&] { return shown() == FighterPlayer::ALONE; }, 2000);
  EXPECT_NEAR(first, 12 * 60, 2);
  // 20 frames at 12 a second, then standing again.
  int length = world.stepUntil([&] { return shown() == FighterPlayer::STANDING; }, 200);
  EXPECT_NEAR(length, 20 * 5, 2);
  int second = first + length + world.stepUntil([&] { return shown() == FighterPlayer::ALONE; }, 2000);
  EXPECT_GE(second - first, 5 * 60 - 1);
  EXPECT_LE(second - first, 10 * 60 + 1);
  // Anything but standing puts the flourish 10 to 20 s away.
  world.press(BUTTON_RIGHT);
  world.step();
  world.release(BUTTON_RIGHT);
  EXPECT_GE(hero->getIdleTimer(), 10.0f);
  EXPECT_LE(hero->getIdleTimer(), 20.0f);
}

TEST(FighterGl, ADashingFighterDrawsTwoFadingCopiesBehindIt) {
  HeroWorld world(HeroWorld::flatGround(200));
  FighterPlayer* hero = world.fighter(20.5f, 10.0f);
  world.env->setPosition(Vector2D(20.5f, 8.5f));
  world.step();
  struct Quad {
    int left;
    int alpha;
  };
  std::vector<Quad> quads;
  TextureManager* batch = TextureManager::instance();
  batch->setFlushObserver([&](unsigned int, const BatchVertex* v, int count, bool) {
    for (int i = 0; i + 5 < count; i += 6) {
      int left = v[i].x;
      for (int k = 1; k < 6; ++k) left = std::min(left, static_cast<int>(v[i + k].x));
      quads.push_back(Quad{left, v[i].color[3]});
    }
  });
  auto draw = [&] {
    quads.clear();
    batch->begin(true);
    hero->draw(&world.level);
    batch->end();
  };
  draw();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].alpha, 255);

  world.press(BUTTON_B);
  world.step(90);
  world.release(BUTTON_B);
  world.step();
  ASSERT_TRUE(hero->isDashing());
  float charge = hero->getDashCharge();
  draw();
  batch->setFlushObserver(nullptr);
  ASSERT_EQ(quads.size(), 3u);
  // Facing left, the copies trail to the right: 7 and 21 pixels a second of charge.
  EXPECT_EQ(quads[1].alpha, 127);
  EXPECT_EQ(quads[2].alpha, 50);
  EXPECT_NEAR(quads[1].left - quads[0].left, 7.0f * charge, 1.0f);
  EXPECT_NEAR(quads[2].left - quads[0].left, 21.0f * charge, 1.0f);
}
