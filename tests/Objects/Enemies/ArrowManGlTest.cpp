// The arrow man on small maps at 1/60 s steps: where the hero must be for a
// throw and which throw it gets, the release of the arrow at the end of the
// throw, the cool-down, the arrow hitting the hero, and the saved record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Objects/Enemies/Arrow.h"
#include "Objects/Enemies/ArrowMan.h"
#include "support/EnemyWorld.h"
#include "support/RecordBytes.h"

namespace {

PropertyMap archerProperties(PropertyMap extra = {}) {
  PropertyMap p = {{"image", "enemies/archer.png"},   {"arrowImage", "enemies/arrow.png"},
                   {"leftAnimation", "0-3,12"},       {"downAnimation", "4-7,12"},
                   {"rightAnimation", "8-11,12"}};
  for (const auto& e : extra) p[e.first] = e.second;
  return p;
}

// An arrow man at the hero's position minus d.
ArrowMan* archerAt(EnemyWorld& world, const Player* hero, const Vector2D& d, PropertyMap extra = {}) {
  return world.add(new ArrowMan(hero->getPosition() - d, Vector2D(1, 1), archerProperties(extra)));
}

}  // namespace

TEST(ArrowManGl, ThrowsOnlyAtAHeroBelowItWithinReachAndAimsDownOrDiagonally) {
  const float s = 20.0f / std::sqrt(2.0f);
  const struct {
    Vector2D d;  // hero - arrow man
    bool throws;
    Vector2D velocity;
    int frame;
    int sequence;  // 0 left, 1 down, 2 right
  } cases[] = {
      {{0, 5}, true, {0, 20}, 2, 1},
      {{2.4f, 5}, true, {0, 20}, 2, 1},
      {{2.5f, 5}, true, {s, s}, 1, 2},  // |dx| = dy / 2 is already diagonal
      {{5, 5}, true, {s, s}, 1, 2},
      {{-3, 4}, true, {-s, s}, 1, 0},
      {{10, 5}, true, {s, s}, 1, 2},   // the edge of the cone, |dx| = 2 dy
      {{0, 16}, true, {0, 20}, 2, 1},  // the edge of the reach
      {{10.5f, 5}, false, {}, 0, 0},
      {{0, 16.5f}, false, {}, 0, 0},
      {{3, 0}, false, {}, 0, 0},
      {{0, -1}, false, {}, 0, 0},
  };
  for (const auto& c : cases) {
    EnemyWorld world(EnemyWorld::flatGround(60));
    FighterPlayer* hero = world.fighter(30.5f, 10.0f);
    ArrowMan* archer = archerAt(world, hero, c.d);
    EXPECT_FALSE(archer->isVisible());
    world.step();
    Arrow* arrow = archer->getPendingArrow();
    ASSERT_EQ(arrow != nullptr, c.throws) << c.d.x << "," << c.d.y;
    if (!c.throws) {
      EXPECT_FALSE(archer->isVisible());
      EXPECT_EQ(archer->getThrowTimer(), -1.0f);
      continue;
    }
    EXPECT_NEAR(arrow->getVelocity().x, c.velocity.x, 1e-4f) << c.d.x << "," << c.d.y;
    EXPECT_NEAR(arrow->getVelocity().y, c.velocity.y, 1e-4f);
    EXPECT_EQ(arrow->getFrame(), c.frame);
    EXPECT_EQ(arrow->getPosition(), archer->getPosition());
    const int sequences[] = {archer->getLeftSequence(), archer->getDownSequence(),
                             archer->getRightSequence()};
    EXPECT_EQ(archer->getAnimation().getCurrentSequenceIndex(), sequences[c.sequence]);
    EXPECT_TRUE(archer->isVisible());
    // 64 x 64 frames: two tiles each way.
    EXPECT_EQ(archer->getSize(), Vector2D(2, 2));
    EXPECT_EQ(archer->getThrowTimer(), 0.0f);
  }
}

TEST(ArrowManGl, LetsGoAtTheLastFrameOfTheThrowThenWaitsOutItsDelay) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  FighterPlayer* hero = world.fighter(30.5f, 10.0f);
  ArrowMan* archer = archerAt(world, hero, Vector2D(0, 6));
  hero->setActive(false);  // it stays where it is; the archer does not look at that flag

  std::vector<int> throws;
  std::vector<int> releases;
  int hidden = 0;
  for (int frame = 1; frame <= 400; ++frame) {
    bool pendingBefore = archer->getPendingArrow() != nullptr;
    int stepBefore = archer->getAnimation().getFrameIndex();
    world.step();
    if (!pendingBefore && archer->getPendingArrow()) throws.push_back(frame);
    for (GameObject* spawned : world.lastAdded) {
      ASSERT_TRUE(pendingBefore);
      // Released once the throw had shown its last frame (4 frames at 12 per second).
      EXPECT_EQ(stepBefore, 3);
      EXPECT_EQ(spawned->getPosition(), archer->getPosition());
      releases.push_back(frame);
    }
    if (!archer->isVisible()) ++hidden;
    ASSERT_LE(world.ofKind(19).size(), 1u) << frame;
  }
  ASSERT_EQ(throws.size(), 3u);
  ASSERT_EQ(releases.size(), 3u);
  EXPECT_EQ(throws[0], 1);
  EXPECT_NEAR(releases[0] - throws[0], 16, 1);
  // The cool-down of 3 s runs from the throw, not from the release.
  EXPECT_NEAR(throws[1] - throws[0], 180, 1);
  EXPECT_EQ(throws[2] - throws[1], throws[1] - throws[0]);
  EXPECT_GT(hidden, 300);  // hidden between throws

  // Without a delay it throws again in the frame after each release; each
  // throw starts from the first frame of its sequence.
  EnemyWorld eager(EnemyWorld::flatGround(60));
  FighterPlayer* target = eager.fighter(30.5f, 10.0f);
  target->setActive(false);
  ArrowMan* quick = archerAt(eager, target, Vector2D(0, 6), {{"delay", "0"}});
  std::vector<int> quickThrows, quickReleases;
  for (int frame = 1; frame <= 60; ++frame) {
    bool pendingBefore = quick->getPendingArrow() != nullptr;
    eager.step();
    if (!pendingBefore && quick->getPendingArrow()) quickThrows.push_back(frame);
    if (!eager.lastAdded.empty()) quickReleases.push_back(frame);
  }
  ASSERT_GE(quickThrows.size(), 3u);
  ASSERT_GE(quickReleases.size(), 2u);
  EXPECT_EQ(quickThrows[1], quickReleases[0] + 1);
  EXPECT_EQ(quickThrows[2], quickReleases[1] + 1);
  EXPECT_NEAR(quickReleases[1] - quickThrows[1], 15, 1);
}

TEST(ArrowManGl, AOneFrameThrowLetsGoInTheFrameOfTheThrow) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  FighterPlayer* hero = world.fighter(30.5f, 10.0f);
  ArrowMan* archer = archerAt(world, hero, Vector2D(0, 6), {{"downAnimation", "5"}});
  world.step();
  EXPECT_EQ(archer->getPendingArrow(), nullptr);
  ASSERT_EQ(world.lastAdded.size(), 1u);
  EXPECT_EQ(world.lastAdded[0]->getFrame(), 2);
}

TEST(ArrowManGl, ItsArrowHitsTheHeroBelowAndStopsOnTheGround) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  FighterPlayer* hero = world.fighter(30.5f, 10.0f);
  archerAt(world, hero, Vector2D(0, 7), {{"sound", "audio/bow"}});
  int frames = world.stepUntil([&] { return hero->energy < 4; }, 120);
  EXPECT_LT(frames, 120);
  EXPECT_EQ(hero->energy, 3);
  EXPECT_TRUE(hero->isHurt());
  // The arrow flies on into the floor, which takes it out.
  world.step(40);
  EXPECT_TRUE(world.ofKind(19).empty());
}

TEST(ArrowManGl, TheRecordRoundTripsAndAStuckTimerIsMadeReady) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  FighterPlayer* hero = world.fighter(30.5f, 10.0f);
  ArrowMan* archer = archerAt(world, hero, Vector2D(0, 6));
  EXPECT_EQ(archer->savedValueCount(), 3);
  world.step(10);
  std::string bytes = record::save(archer);
  ASSERT_EQ(bytes.size(), 10u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 1);  // visible: in the middle of its throw
  EXPECT_NEAR(record::doubleAt(bytes, 2), 9.0 / 60.0, 1e-5);

  ArrowMan* again = archerAt(world, hero, Vector2D(20, 6));
  record::load(again, bytes);
  EXPECT_EQ(again->getThrowTimer(), archer->getThrowTimer());
  EXPECT_TRUE(again->isVisible());
  // Without its animation it hides in its next frame and waits out the delay.
  world.step();
  EXPECT_FALSE(again->isVisible());

  const struct {
    double stored;
    float loaded;
  } cases[] = {{-1.0, -1.0f}, {-0.25, -1.0f}, {-1e9, -1.0f},
               {std::numeric_limits<double>::quiet_NaN(), -1.0f}, {2.5, 2.5f}};
  for (const auto& c : cases) {
    record::putDouble(bytes, 2, c.stored);
    record::load(again, bytes);
    EXPECT_EQ(again->getThrowTimer(), c.loaded) << c.stored;
  }
}
