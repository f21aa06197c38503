// What both heroes do alike, run once for each: the sequence each state
// shows (each hero with its own indices), the frames every sequence takes
// from its atlas region, and a hit that ends a charge.
#include <gtest/gtest.h>

#include <functional>

#include "Core/Animation.h"
#include "Graphics/FrameList.h"
#include "Objects/Enemies/WalkingEnemy.h"
#include "support/HeroWorld.h"

namespace {

const float DT = HeroWorld::DT;

struct HeroCase {
  const char* what;
  std::function<Player*(HeroWorld&)> make;
  int standing, statue, walk, stopping, jumpUp, jumpFall, hurtAir, hurtGround, climb, flourish;
  int flourishFrames;  // at 1/60 s: the fighter's 20 steps at 12 a second, the magician's 16 at 6
  // The charge of the B button, and the action its release starts.
  std::function<float(Player*)> charge;
  std::function<bool(Player*)> chargedAction;
};

std::vector<HeroCase> heroCases() {
  using F = FighterPlayer;
  using M = MagicianPlayer;
  return {
      {"fighter", [](HeroWorld& w) -> Player* { return w.fighter(20.5f, 10.0f); }, F::STANDING, F::STATUE,
       F::WALK, F::STOPPING, F::JUMP_UP, F::JUMP_FALL, F::HURT_AIR, F::HURT_GROUND, F::CLIMB, F::ALONE, 100,
       [](Player* p) { return static_cast<F*>(p)->getDashCharge(); },
       [](Player* p) { return static_cast<F*>(p)->isDashing(); }},
      {"magician", [](HeroWorld& w) -> Player* { return w.magician(20.5f, 10.0f); }, M::STANDING, M::STATUE,
       M::WALK, M::STOPPING, M::JUMP_UP, M::JUMP_FALL, M::HURT_AIR, M::HURT_GROUND, M::CLIMB, M::MAGIC, 160,
       [](Player* p) { return static_cast<M*>(p)->getCharge(); },
       [](Player* p) { return static_cast<M*>(p)->isDrilling(); }},
  };
}

}  // namespace

TEST(HeroesGl, EachStateShowsItsSequence) {
  for (const HeroCase& c : heroCases()) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> rows = HeroWorld::flatGround(200);
    rows[3][40] = 'T';
    for (int r = 4; r < 10; ++r) rows[static_cast<size_t>(r)][40] = 'H';
    HeroWorld world(rows);
    Player* hero = c.make(world);
    auto shown = [&] { return hero->getAnimation()->getCurrentSequenceIndex(); };
    world.step();
    EXPECT_EQ(shown(), c.standing);

    hero->setSwitchedOut(true);
    world.step();
    EXPECT_EQ(shown(), c.statue);
    hero->setSwitchedOut(false);

    world.press(BUTTON_RIGHT);
    world.step(30);
    EXPECT_EQ(shown(), c.walk);
    // Released at full speed: one dust burst and the stopping sequence.
    world.takeBursts(8);
    world.release(BUTTON_RIGHT);
    world.step();
    EXPECT_EQ(shown(), c.stopping);
    EXPECT_EQ(world.takeBursts(8), 1);
    world.step(40);
    EXPECT_EQ(shown(), c.standing);
    // Released below 0.6 x the top speed: standing at once, no dust.
    world.press(BUTTON_RIGHT);
    world.step(3);
    ASSERT_LT(hero->getVelocity().x, 6.6f);
    world.release(BUTTON_RIGHT);
    world.step();
    EXPECT_EQ(shown(), c.standing);
    EXPECT_EQ(world.takeBursts(8), 0);

    world.press(BUTTON_A);
    world.step(2);
    EXPECT_EQ(shown(), c.jumpUp);
    world.release(BUTTON_A);
    world.stepUntil([&] { return hero->getVelocity().y > 0.0f; });
    world.step();
    EXPECT_EQ(shown(), c.jumpFall);
    world.step(60);

    // Hurt in the air shows the first frame of the region, on the ground the second.
    WalkingEnemy enemy(Vector2D(30.0f, 8.5f), PropertyMap());
    hero->hit(&enemy);
    world.step();
    EXPECT_EQ(shown(), c.hurtAir);  // knocked up into the air
    EXPECT_EQ(hero->getAnimation()->getCurrentFrame(), 0);
    world.stepUntil([&] { return hero->isOnGround(); });
    world.step();
    EXPECT_EQ(shown(), c.hurtGround);
    EXPECT_EQ(hero->getAnimation()->getCurrentFrame(), 1);
    world.stepUntil([&] { return !hero->isHurt(); });

    // To the ladder: climbing shows the climb, a still hero keeps its frame.
    hero->setPosition(Vector2D(40.5f, 8.5f));
    world.step(60);
    world.press(BUTTON_UP);
    world.step(5);
    EXPECT_EQ(shown(), c.climb);
    EXPECT_TRUE(hero->getAnimation()->isPlaying());
    world.release(BUTTON_UP);
    world.step();
    EXPECT_EQ(shown(), c.climb);
    EXPECT_FALSE(hero->getAnimation()->isPlaying());
    world.press(BUTTON_DOWN);
    world.stepUntil([&] { return !hero->isClimbing(); });
    world.release(BUTTON_DOWN);
    world.step(60);

    // Standing until the idle time is up: the flourish plays once, then standing.
    hero->setIdleTimer(1.0f);
    EXPECT_NEAR(world.stepUntil([&] { return shown() == c.flourish; }, 200), 60, 2);
    EXPECT_NEAR(world.stepUntil([&] { return shown() == c.standing; }, 400), c.flourishFrames, 2);
  }
}

TEST(HeroesGl, EverySequenceShowsFramesItsAtlasRegionHas) {
  for (const HeroCase& c : heroCases()) {
    HeroWorld world(HeroWorld::flatGround(200));
    Animation* animation = c.make(world)->getAnimation();
    for (int i = 0; i < animation->getSequenceCount(); ++i) {
      AnimationSequence* sequence = animation->getSequence(i);
      FrameList* region = sequence->getImage();
      ASSERT_NE(region, nullptr);
      EXPECT_GT(region->getFrameWidth(), 0) << c.what << " " << i;
      for (int step = 0; step < sequence->getFrameCount(); ++step) {
        int frame = sequence->getFrame(step);
        EXPECT_GE(frame, 0) << c.what << " " << i;
        EXPECT_LT(frame, region->getFrameCount()) << c.what << " " << i << " step " << step;
      }
    }
  }
}

TEST(HeroesGl, AHitWhileChargingClearsTheChargeAndNothingFollowsTheRelease) {
  for (const HeroCase& c : heroCases()) {
    SCOPED_TRACE(c.what);
    HeroWorld world(HeroWorld::flatGround(200));
    Player* hero = c.make(world);
    world.step();
    world.press(BUTTON_B);
    world.step(40);
    ASSERT_GT(c.charge(hero), 0.6f);
    Vector2D zoom = world.env->getZoom();
    EXPECT_GT(zoom.x, 1.0f);

    WalkingEnemy enemy(Vector2D(19.0f, 8.5f), PropertyMap());
    hero->hit(&enemy);
    world.step();
    // Cleared; the button still held adds only this frame's time.
    EXPECT_EQ(c.charge(hero), DT);
    float level = 0.0f;
    EXPECT_FALSE(hero->getChargeLevel(level));
    EXPECT_EQ(world.env->getOffset(), Vector2D(0, 0));  // the shake stops at once
    EXPECT_EQ(world.env->getZoom(), zoom);              // the zoom waits for the stun to end
    world.release(BUTTON_B);
    world.step();
    EXPECT_FALSE(c.chargedAction(hero));
    EXPECT_EQ(hero->getAttackTimer(), -1.0f);  // nor a strike while stunned
    world.step(130);
    EXPECT_EQ(world.env->getZoom(), Vector2D(1, 1));
    EXPECT_EQ(hero->getAnimation()->getCurrentSequenceIndex(), c.standing);
  }
}
