// Bouncing objects and their source on small maps at 1/60 s steps: the
// releases, the pull and the rebounds with their sound, the vanishing cells,
// the rolling frames, the hit on the hero and the source's record.
#include <gtest/gtest.h>

#include <cmath>

#include "Audio/Sound.h"
#include "Objects/Enemies/BouncingObjectSource.h"
#include "support/EnemyWorld.h"
#include "support/RecordBytes.h"

namespace {

typedef BouncingObjectSource::BouncingObject Ball;

// The map is taken by value, so setting the image leaves the caller's map alone and replaces any
// image it had.
BouncingObjectSource* source(EnemyWorld& world, const Vector2D& at, PropertyMap properties = {}) {
  properties["image"] = "enemies/boulder.png";
  return world.add(new BouncingObjectSource(at, properties));
}

// A ball of the source's, already in the level.
Ball* ball(EnemyWorld& world, BouncingObjectSource* from, const Vector2D& at, const Vector2D& velocity,
           const Vector2D& pull, float framesPerTile = 3.0f) {
  // Image and bounce sound are the source's own, so a source must exist first, even where only a
  // single ball is tested. The sound is null when the source has no "sound" property.
  return world.add(new Ball(at, velocity, pull, from->getImage(), framesPerTile, from->getBounceSound()));
}

// Whether the frame played the sound: it is stopped before the frame.
bool sounded(EnemyWorld& world, Sound* sound) {
  // This call advances the world by one frame, so a loop using it must not step again. Without the
  // stop, a sound still running from an earlier bounce would count as a new one.
  sound->stop();
  world.step();
  return sound->isPlaying();
}

}  // namespace

TEST(BouncingObjectGl, TheSourceLetsGoOfOneObjectEveryDelayWithItsSettings) {
  EnemyWorld world(EnemyWorld::flatGround(400));
  BouncingObjectSource* from = source(world, Vector2D(3.5f, 4.5f));
  EXPECT_FALSE(from->isVisible());
  EXPECT_EQ(from->getVelocity(), Vector2D(5, 0));
  EXPECT_EQ(from->getAcceleration(), Vector2D(0, 50));
  EXPECT_EQ(from->getAnimationSpeed(), 3.0f);
  EXPECT_EQ(from->getBounceSound(), nullptr);

  std::vector<int> releases;
  // 620 frames are a little over ten seconds: releases near 300 and 600 fit, a third near 900 does
  // not.
  for (int frame = 1; frame <= 620; ++frame) {
    world.step();
    for (GameObject* spawned : world.lastAdded) {
      ASSERT_TRUE(spawned->isKind(22));
      Ball* b = static_cast<Ball*>(spawned);
      // A released object has not moved yet at the end of its first frame.
      EXPECT_EQ(b->getPosition(), Vector2D(3.5f, 4.5f));
      EXPECT_EQ(b->getVelocity(), Vector2D(5, 0));
      EXPECT_EQ(b->getImage(), from->getImage());
      EXPECT_TRUE(b->isVisible());
      releases.push_back(frame);
    }
  }
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_NEAR(releases[0], 300, 1);
  // Equal gaps mean the timer restarts with the full delay after each release.
  EXPECT_EQ(releases[1] - releases[0], releases[0]);
  // Twelve seconds in one frame cover two delays, yet only one object comes out.
  world.run(1, 12.0f);
  EXPECT_EQ(world.lastAdded.size(), 1u);

  // Vectors of one number keep the default's other component; a delay of 0 is refused.
  BouncingObjectSource* odd = source(world, Vector2D(3.5f, 4.5f),
                                     {{"velocity", "-2"}, {"acceleration", "1.5"}, {"delay", "0"},
                                      {"animationSpeed", "-1"}});
  EXPECT_EQ(odd->getVelocity(), Vector2D(-2, 0));
  EXPECT_EQ(odd->getAcceleration(), Vector2D(1.5f, 50));
  EXPECT_EQ(odd->getDelay(), 5.0f);
  // A negative animation speed is kept, unlike the delay of 0.
  EXPECT_EQ(odd->getAnimationSpeed(), -1.0f);
}

TEST(BouncingObjectGl, ReboundsFromTheFloorWithNineTenthsOfItsSpeedUntilItRestsSilently) {
  EnemyWorld world(EnemyWorld::flatGround(40));
  BouncingObjectSource* from = source(world, Vector2D(3.5f, 4.5f), {{"sound", "audio/boulder"}});
  // An inactive source lets nothing go but still lends its image and sound, so the ball placed by
  // hand is the only one in the level.
  from->setActive(false);
  Ball* b = ball(world, from, Vector2D(10.5f, 2.5f), Vector2D(0, 0), Vector2D(0, 50));
  Sound* sound = from->getBounceSound();

  int bounces = 0;
  int stops = 0;
  int frame = 0;
  for (; frame < 600 && stops == 0; ++frame) {
    // The pull is added before the move: 50 / 60, about 0.83, per frame. A velocity that ends the
    // frame at this value met nothing; any other value means the floor cut the move short.
    float pulled = b->getVelocity().y + 50.0f / 60.0f;
    float y = b->getPosition().y;
    bool played = sounded(world, sound);
    float vy = b->getVelocity().y;
    if (std::fabs(vy - pulled) < 1e-4f) {
      EXPECT_FALSE(played) << frame;
      EXPECT_NEAR(b->getPosition().y, y + pulled / 60.0f, 1e-4f);
      continue;
    }
    // Blocked: pushed back by the part of the move that was cut off.
    EXPECT_LT(b->getPosition().y, y + pulled / 60.0f);
    // A rebound slower than 10 becomes a stop, while the sound depends on the speed of impact.
    // Arriving at 12 gives -10.8 and a sound; at 11 the rebound would be 9.9, so it stops, still
    // with a sound; at 9 it stops silently.
    if (std::fabs(0.9f * pulled) < 10.0f) {
      EXPECT_EQ(vy, 0.0f);
      EXPECT_EQ(played, pulled >= 10.0f) << frame;
      ++stops;
    } else {
      EXPECT_NEAR(vy, -0.9f * pulled, 1e-4f) << frame;
      EXPECT_TRUE(played) << frame;
      ++bounces;
    }
  }
  EXPECT_GE(bounces, 3);
  EXPECT_EQ(stops, 1);
  // Then it settles. At rest it is still pulled onto the floor and stopped
  // every other frame, without a sound; its sprite stands on the floor (row 10).
  world.step(60);
  for (int i = 0; i < 120; ++i) {
    ASSERT_FALSE(sounded(world, sound)) << i;
    // One frame of pull from rest moves it 50 / 3600, about 0.014 tiles, which the tolerance has
    // to cover.
    ASSERT_NEAR(b->getPosition().y, 9.5f, 0.03f);
  }
  EXPECT_TRUE(b->isVisible());
  EXPECT_EQ(world.ofKind(22).size(), 1u);
}

TEST(BouncingObjectGl, AWallTurnsItBackUnlessTooSlow) {
  std::vector<std::string> rows = EnemyWorld::flatGround(40);
  for (int r = 0; r < 10; ++r) rows[static_cast<size_t>(r)][20] = '#';
  // Sideways the limit is far lower than for the floor: 1.2 turns into -1.08 and is kept, while
  // 1.1 would give 0.99 and becomes 0.
  const struct {
    float speed;
    float after;
  } cases[] = {{8.0f, -7.2f}, {-8.0f, 7.2f}, {1.2f, -1.08f}, {1.1f, 0.0f}};
  for (const auto& c : cases) {
    EnemyWorld world(rows);
    BouncingObjectSource* from = source(world, Vector2D(3.5f, 4.5f));
    from->setActive(false);
    float x = c.speed > 0 ? 18.5f : 21.5f;
    Ball* b = ball(world, from, Vector2D(x, 5.5f), Vector2D(c.speed, 0), Vector2D(0, 0));
    // Without a pull only the wall can change the velocity, so the first change is the impact. The
    // slowest ball has one tile to go at 1.1 tiles per second, about 55 frames.
    world.stepUntil([&] { return b->getVelocity().x != c.speed; }, 300);
    EXPECT_NEAR(b->getVelocity().x, c.after, 1e-5f) << c.speed;
    // Not into the wall: its edge stays on its own side.
    if (c.speed > 0) EXPECT_LE(b->getPosition().x + 0.5f, 20.0f);
    if (c.speed < 0) EXPECT_GE(b->getPosition().x - 0.5f, 21.0f);
  }
}

TEST(BouncingObjectGl, VanishesWhenStoppedOnVanishingCellsButNotWhenPassingThem) {
  // Vanishing cells just above the floor at columns 14 to 16, and in the air
  // at row 5, columns 8 to 10.
  std::vector<std::string> rows = EnemyWorld::flatGround(40);
  for (int c = 14; c <= 16; ++c) rows[9][static_cast<size_t>(c)] = 'o';
  for (int c = 8; c <= 10; ++c) rows[5][static_cast<size_t>(c)] = 'o';
  EnemyWorld world(rows);
  BouncingObjectSource* from = source(world, Vector2D(3.5f, 4.5f), {{"sound", "audio/boulder"}});
  from->setActive(false);

  // With no pull it crosses the cells in row 5 without being blocked: two seconds at 6 tiles per
  // second take it 12 tiles, to about 17.5.
  Ball* flying = ball(world, from, Vector2D(5.5f, 5.5f), Vector2D(6, 0), Vector2D(0, 0));
  world.step(120);
  EXPECT_GT(flying->getPosition().x, 15.0f);
  EXPECT_TRUE(flying->isVisible());

  // The pull presses this one onto the floor, so it is blocked again and again as it rolls, and
  // the first block over a vanishing cell removes it. Column 14 is 5 tiles ahead of its front
  // edge, about 60 frames.
  Ball* rolling = ball(world, from, Vector2D(8.5f, 9.5f), Vector2D(5, 0), Vector2D(0, 50));
  Sound* sound = from->getBounceSound();
  bool gone = false;
  // The loop ends with the removal, so the ball is not read after it has left the level; its last
  // position comes from the removal record.
  for (int frame = 0; frame < 120 && !gone; ++frame) {
    Vector2D before = rolling->getPosition();
    bool played = sounded(world, sound);
    for (const EnemyWorld::Removed& r : world.lastRemoved) {
      if (r.object != rolling) continue;
      gone = true;
      EXPECT_TRUE(played);
      // No move in that frame.
      EXPECT_EQ(r.position, before);
      // The front edge, not the centre, decides: the ball goes as soon as that edge reaches column
      // 14.
      EXPECT_GT(before.x + 0.5f, 13.9f);
    }
  }
  EXPECT_TRUE(gone);
  EXPECT_EQ(world.ofKind(22).size(), 1u);  // the one in the air flies on
}

TEST(BouncingObjectGl, TurnsItsFramesWithItsTravelBackwardsWhenMovingLeft) {
  EnemyWorld world(EnemyWorld::flatGround(400));
  BouncingObjectSource* from = source(world, Vector2D(3.5f, 4.5f));
  from->setActive(false);
  // The last two cases advance by many whole turns of the 8 frames in one update: -0.001 / 60 *
  // 1e6 is about -16.7 frames, and 300 / 60 * 1e7 is 50 million. The frame time must still land in
  // 0 to 8, with 8 itself excluded.
  const struct {
    float speed;
    float framesPerTile;
  } cases[] = {{-5.0f, 3.0f}, {5.0f, 3.0f}, {-0.001f, 1e6f}, {300.0f, 1e7f}};
  for (const auto& c : cases) {
    Ball* b = ball(world, from, Vector2D(200.5f, 5.5f), Vector2D(c.speed, 0), Vector2D(0, 0), c.framesPerTile);
    int steppedBack = 0, steppedOn = 0;
    for (int i = 0; i < 60; ++i) {
      int before = b->getFrame();
      world.step();
      ASSERT_GE(b->getFrameTime(), 0.0f);
      ASSERT_LT(b->getFrameTime(), 8.0f);
      ASSERT_EQ(b->getFrame(), static_cast<int>(b->getFrameTime()));
      // Adding 8 before the remainder handles the wrap: from frame 0 back to 7 gives 7, one step
      // back, and from 7 on to 0 gives 1, one step on.
      int change = (b->getFrame() - before + 8) % 8;
      steppedOn += change == 1;
      steppedBack += change == 7;
    }
    if (c.framesPerTile == 3.0f) {
      // 5 tiles per second at 3 frames per tile: a frame every 4 updates.
      EXPECT_EQ(c.speed < 0 ? steppedBack : steppedOn, 15) << c.speed;
      EXPECT_EQ(c.speed < 0 ? steppedOn : steppedBack, 0) << c.speed;
    }
    b->setActive(false);
  }
}

TEST(BouncingObjectGl, HitsTheHeroAndLeavesThroughTheTopOfTheMap) {
  EnemyWorld world(EnemyWorld::flatGround(40));
  FighterPlayer* hero = world.fighter(20.5f, 10.0f);
  // The short delay sends out a stream of balls; waiting stops at the first hit, so exactly one
  // point of energy is gone.
  source(world, Vector2D(12.5f, 8.5f), {{"delay", "0.1"}, {"velocity", "8,0"}});
  int frames = world.stepUntil([&] { return hero->energy < 4; }, 120);
  EXPECT_LT(frames, 120);
  EXPECT_EQ(hero->energy, 3);

  EnemyWorld up(EnemyWorld::flatGround(40));
  BouncingObjectSource* from = source(up, Vector2D(3.5f, 4.5f));
  from->setActive(false);
  // Velocity and pull both point up, so nothing brings it back and it can only leave through the
  // top.
  ball(up, from, Vector2D(5.5f, 5.5f), Vector2D(0, -10), Vector2D(0, -50));
  up.stepUntil([&] { return up.ofKind(22).empty(); }, 300);
  EXPECT_TRUE(up.ofKind(22).empty());
}

TEST(BouncingObjectGl, TheSourcesRecordRoundTrips) {
  EnemyWorld world(EnemyWorld::flatGround(40));
  BouncingObjectSource* from = source(world, Vector2D(3.5f, 4.5f), {{"delay", "2"}});
  EXPECT_EQ(from->savedValueCount(), 3);
  world.step(30);
  std::string bytes = record::save(from);
  // One byte each for active and visible, then the timer as an 8-byte double at offset 2. After 30
  // frames, half a second of the 2 is used up, leaving 1.5.
  ASSERT_EQ(bytes.size(), 10u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_NEAR(record::doubleAt(bytes, 2), 1.5, 1e-5);
  BouncingObjectSource* again = source(world, Vector2D(3.5f, 4.5f), {{"delay", "2"}});
  record::load(again, bytes);
  EXPECT_EQ(again->getShotTimer(), from->getShotTimer());
  // An infinite timer would never run out, so loading replaces it with the full delay.
  record::putDouble(bytes, 2, INFINITY);
  record::load(again, bytes);
  EXPECT_EQ(again->getShotTimer(), 2.0f);
}
