// Jump devices: which heroes they throw and how high.
#include <gtest/gtest.h>

#include <memory>

#include "Objects/Others/JumpDevice.h"
#include "support/StandInWorld.h"

namespace {

// A spring one tile wide and half a tile high whose top is at y 10; the
// hero's feet (1.5 tiles below its position) just reach into it.
JumpDevice* makeSpring() { return new JumpDevice(Vector2D(10.5f, 10.25f), Vector2D(1, 0.5f), {{"sound", "audio/jump"}}); }

}  // namespace

TEST(JumpDeviceGl, ThrowsAHeroFallingOntoItFromAbove) {
  struct Case {
    const char* what;
    Vector2D at;
    float vy;
    bool hurt;
    float charge;
    bool launched;
  } cases[] = {
      {"falling", {10.5f, 8.6f}, 5.0f, false, -1, true},
      {"walking on", {10.5f, 8.6f}, 0.0f, false, -1, false},
      {"rising", {10.5f, 8.6f}, -3.0f, false, -1, false},
      {"hurt", {10.5f, 8.6f}, 5.0f, true, -1, false},
      {"charging", {10.5f, 8.6f}, 5.0f, false, 0.1f, false},
      {"beside it", {12.1f, 8.6f}, 5.0f, false, -1, false},
      {"below its centre", {10.5f, 10.3f}, 5.0f, false, -1, false},
  };
  for (const Case& c : cases) {
    StandInWorld world;
    std::unique_ptr<JumpDevice> spring(makeSpring());
    EXPECT_EQ(spring->getKind(), 6);
    world.hero->setPosition(c.at);
    world.hero->setVelocity(Vector2D(0, c.vy));
    world.hero->setHurt(c.hurt);
    world.hero->setChargeLevel(c.charge);
    world.step(spring.get());
    EXPECT_EQ(world.hero->getVelocity().y < 0.0f && c.vy >= 0.0f, c.launched) << c.what;
  }
}

TEST(JumpDeviceGl, HoldingJumpGivesTheHigherThrowAndOnlyOnce) {
  for (bool held : {false, true}) {
    StandInWorld world;
    std::unique_ptr<JumpDevice> spring(makeSpring());
    world.hero->setPosition(Vector2D(10.5f, 8.6f));
    world.hero->setVelocity(Vector2D(2, 5));
    world.press(BUTTON_A, held);
    world.step(spring.get());
    EXPECT_EQ(world.hero->getVelocity(), Vector2D(0, held ? -21.0f : -16.0f));
    EXPECT_EQ(world.hero->getImpulse(), Vector2D(0, held ? -140.0f : -130.0f));
    EXPECT_EQ(world.hero->getImpulseDuration(), held ? 0.75f : 0.46f);
    EXPECT_FALSE(world.hero->isInputLocked());

    // Rising now: no second throw however long the hero overlaps it.
    world.hero->startImpulse(Vector2D(0, -1), Vector2D(), 0.0f, false);
    world.step(spring.get(), 5);
    EXPECT_EQ(world.hero->getVelocity(), Vector2D(0, -1));
  }
}
