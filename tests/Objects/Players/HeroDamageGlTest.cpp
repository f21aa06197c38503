// Hits from enemies and damage from the tiles: the knock-back, the stun of
// 2.0 s and the invulnerable 3.0 s with its blinking, the fade of a dying
// hero, the lost life and the respawn at the check point.
#include <gtest/gtest.h>

#include "Core/Animation.h"
#include "Objects/Enemies/WalkingEnemy.h"
#include "support/HeroWorld.h"

namespace {

const float DT = HeroWorld::DT;

int alphaOf(const Player* hero) { return colorAlpha(hero->getColour()); }

}  // namespace

TEST(HeroDamageGl, AnEnemysHitStunsForTwoSecondsAndProtectsForThreeWithBlinking) {
  HeroWorld world(HeroWorld::flatGround());
  FighterPlayer* hero = world.fighter(20.5f, 10.0f);
  world.step();
  WalkingEnemy enemy(Vector2D(21.0f, 8.5f), PropertyMap());

  // Two contacts in one frame: the first counts.
  hero->hit(&enemy);
  hero->hit(&enemy);
  EXPECT_EQ(hero->energy, 3);
  EXPECT_EQ(hero->getVelocity(), Vector2D(-20, -20));  // away from the enemy on its right
  EXPECT_EQ(hero->getImpulse(), Vector2D(-240, 0));
  EXPECT_EQ(hero->getImpulseDuration(), 1.0f);
  EXPECT_FALSE(hero->isInputLocked());
  EXPECT_TRUE(hero->isHurt());
  EXPECT_TRUE(hero->isInvulnerable());

  // The burst shows in the next update; the buttons do nothing while stunned.
  world.press(BUTTON_RIGHT);
  world.press(BUTTON_A);
  world.step();
  EXPECT_EQ(world.takeBursts(1), 1);
  EXPECT_EQ(hero->getFacing(), 1);  // it looks back at what hit it
  int stunnedFrames = 1;
  bool blinked = false;
  bool everBelow100 = false;
  bool everAbove200 = false;
  for (int frame = 2; frame <= 200; ++frame) {
    world.step();
    float t = hero->getTimeSinceHit();
    if (hero->isHurt()) {
      ++stunnedFrames;
      ASSERT_EQ(alphaOf(hero), 255) << frame;
      int shown = hero->getAnimation()->getCurrentSequenceIndex();
      ASSERT_TRUE(shown == FighterPlayer::HURT_GROUND || shown == FighterPlayer::HURT_AIR);
      ASSERT_FALSE(hero->getJumpTimer() >= 0.0f);  // no jump
      hero->hit(&enemy);
      ASSERT_EQ(hero->energy, 3);
    } else if (hero->isInvulnerable()) {
      blinked = true;
      everBelow100 = everBelow100 || alphaOf(hero) < 100;
      everAbove200 = everAbove200 || alphaOf(hero) > 200;
      ASSERT_GE(t, 2.0f);
    } else {
      ASSERT_EQ(alphaOf(hero), 255) << frame;
    }
  }
  EXPECT_EQ(stunnedFrames, 120);
  EXPECT_TRUE(blinked);
  EXPECT_FALSE(everBelow100);
  EXPECT_FALSE(everAbove200);
  EXPECT_GE(hero->getTimeSinceHit(), 3.0f);
  EXPECT_LT(hero->getTimeSinceHit(), 3.0f + DT);  // it stops growing past the period

  // Protected no more: the next contact counts; one right above it pushes only up.
  WalkingEnemy above(hero->getPosition(), PropertyMap());
  hero->hit(&above);
  EXPECT_EQ(hero->energy, 2);
  EXPECT_EQ(hero->getVelocity(), Vector2D(0, -20));
}

TEST(HeroDamageGl, HitsAndHurtsThatDoNothing) {
  HeroWorld world(HeroWorld::flatGround());
  FighterPlayer* hero = world.fighter(20.5f, 10.0f);
  world.step();
  WalkingEnemy enemy(Vector2D(19.0f, 8.5f), PropertyMap());

  hero->setVisible(false);
  hero->hit(&enemy);
  EXPECT_EQ(hero->energy, 4);
  EXPECT_FALSE(hero->isHurt());
  hero->setVisible(true);

  // Non-fatal tile damage while invulnerable: nothing.
  hero->hit(&enemy);
  hero->hurt(false);
  EXPECT_EQ(hero->energy, 3);
  EXPECT_EQ(hero->getImpulseDuration(), 1.0f);
  // A deadly tile kills through invulnerability...
  hero->energy = 2;
  hero->hurt(true);
  EXPECT_EQ(hero->energy, 0);
  EXPECT_EQ(hero->getVelocity(), Vector2D(0, 0));
  EXPECT_EQ(hero->getImpulse(), Vector2D(0, -110));
  EXPECT_EQ(hero->getImpulseDuration(), 1.4f);
  EXPECT_EQ(hero->getTimeSinceHit(), 0.0f);
  // ... but not twice.
  world.step(10);
  float t = hero->getTimeSinceHit();
  hero->hurt(true);
  EXPECT_EQ(hero->getTimeSinceHit(), t);
}

TEST(HeroDamageGl, HurtingTilesBounceTheHeroBackUntilItsEnergyIsGoneThenItRespawns) {
  // Embers in column 30, in the row the heroes walk through.
  std::vector<std::string> rows = HeroWorld::flatGround();
  rows[9][30] = '!';
  HeroWorld world(rows);
  world.level.setEnergyLimit(5);
  FighterPlayer* hero = world.fighter(26.5f, 10.0f);
  world.step();
  hero->setCheckPoint(Vector2D(10.5f, 8.5f));
  hero->energy = 1;

  world.press(BUTTON_RIGHT);
  int frames = world.stepUntil([&] { return hero->energy == 0; });
  ASSERT_LT(frames, 600);
  world.release(BUTTON_RIGHT);
  // It bounced back the way it came.
  EXPECT_LT(hero->getVelocity().x, 0.0f);
  EXPECT_EQ(hero->getImpulseDuration(), 1.4f);
  EXPECT_EQ(hero->getTimeSinceHit(), 0.0f);
  int lives = world.level.getLives();

  // Dying: faded out within half the 1.4 s push, then invisible.
  int frame = 0;
  int faded = 0;
  while (world.level.getLives() == lives && frame < 200) {
    world.step();
    ++frame;
    if (!faded && alphaOf(hero) == 0) faded = frame;
    if (faded && world.level.getLives() == lives) {
      ASSERT_EQ(alphaOf(hero), 0) << frame;
    }
  }
  EXPECT_GT(faded, 0);
  EXPECT_LE(faded, 43);  // 0.7 s
  // The life goes in the update where the time passes 2.0 s.
  EXPECT_EQ(frame, 121);
  EXPECT_EQ(world.level.getLives(), lives - 1);
  EXPECT_EQ(hero->getPosition().x, 10.5f);
  EXPECT_EQ(hero->getFacing(), -1);
  EXPECT_EQ(hero->energy, 5);  // the level's limit
  EXPECT_EQ(hero->getTimeSinceHit(), 2.0f);
  EXPECT_FALSE(hero->isHurt());
  EXPECT_TRUE(hero->isInvulnerable());
  EXPECT_EQ(world.level.getEnergy(), 5);

  // Back to full sight after blinking for a second; once.
  world.step();
  EXPECT_LE(alphaOf(hero), 200);
  world.step(60);
  EXPECT_EQ(alphaOf(hero), 255);
  EXPECT_EQ(world.level.getLives(), lives - 1);
}

TEST(HeroDamageGl, ADeadlyPitKillsAtOnceAndTheHeroComesBackAtItsCheckPoint) {
  // A pit two rows deep at columns 30 to 33 with deadly spikes at its bottom.
  std::vector<std::string> rows(14, std::string(60, '.'));
  rows[10] = std::string(30, '#') + "...." + std::string(26, '#');
  rows[11] = std::string(30, '#') + "...." + std::string(26, '#');
  rows[12] = std::string(30, '#') + "xxxx" + std::string(26, '#');
  rows[13] = std::string(60, '#');
  HeroWorld world(rows);
  FighterPlayer* hero = world.fighter(27.5f, 10.0f);
  world.step();
  world.press(BUTTON_RIGHT);
  world.stepUntil([&] { return hero->energy == 0; });
  world.release(BUTTON_RIGHT);
  EXPECT_GT(hero->getPosition().x, 30.0f);
  EXPECT_EQ(hero->getImpulse(), Vector2D(0, -110));  // thrown up out of the pit

  world.stepUntil([&] { return hero->energy != 0; }, 200);
  EXPECT_EQ(world.level.getLives(), 2);
  EXPECT_EQ(hero->getPosition(), Vector2D(27.5f, 8.5f));  // where it started
  world.step(30);
  EXPECT_TRUE(hero->isOnGround());
  EXPECT_EQ(hero->energy, 4);
}

TEST(HeroDamageGl, TheSwitchedOutHeroTakesTileDamageButDoesNotReportItsEnergy) {
  std::vector<std::string> rows = HeroWorld::flatGround();
  rows[9][10] = '!';
  HeroWorld world(rows);
  FighterPlayer* active = world.fighter(20.5f, 10.0f);
  MagicianPlayer* statue = world.magician(10.5f, 10.0f, false);
  active->energy = 3;
  world.step();
  EXPECT_EQ(world.level.getEnergy(), 3);
  EXPECT_EQ(statue->energy, 3);  // one less, and not shown
  EXPECT_EQ(statue->getAnimation()->getCurrentSequenceIndex(), MagicianPlayer::STATUE);

  // Switched out, the fighter no longer reports; the magician now does.
  active->setSwitchedOut(true);
  statue->setSwitchedOut(false);
  world.level.setEnergy(0);
  world.step();
  EXPECT_EQ(world.level.getEnergy(), 3);
  active->energy = 1;
  world.step();
  EXPECT_EQ(world.level.getEnergy(), 3);
}
