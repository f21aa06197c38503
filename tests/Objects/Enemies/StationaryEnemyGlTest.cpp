// The stationary trap in frames of 1/60 s: its phases by time, the
// proximity that must be left before it fires again, the harmful windows and
// its own harmful rectangle, a trap without sequences, its record.
#include <gtest/gtest.h>

#include "Core/Animation.h"
#include "Objects/Enemies/StationaryEnemy.h"
#include "support/EnemyWorld.h"
#include "support/LogCapture.h"
#include "support/RecordBytes.h"

namespace {

const float DT = EnemyWorld::DT;
typedef StationaryEnemy::Phase Phase;

// The blade trap's sheet: 0 hidden, 1 to 4 swinging out, 5 and 6 out, 7 a glint.
PropertyMap blade(const PropertyMap& extra) {
  PropertyMap p = {{"image", "enemies/blade_trap.png"}, {"collisionPos", "17.5,7"},
                   {"collisionDim", "2,2"}};
  for (const auto& e : extra) p[e.first] = e.second;
  return p;
}

const PropertyMap ALL_PHASES = {{"initialAnimation", "0"},         {"firstOpenAnimation", "7,1,2,3,4/12"},
                                {"openAnimation", "1-4/12"},       {"openedAnimation", "4-6/8"},
                                {"closeAnimation", "4-1/12"},      {"closedAnimation", "0"}};

StationaryEnemy* trap(EnemyWorld& world, const PropertyMap& properties) {
  return world.add(new StationaryEnemy(Vector2D(20.0f, 8.0f), Vector2D(2, 2), properties));
}

// Frames until a timer growing by the frame time from 0 reaches seconds.
int reach(float seconds) {
  float t = 0.0f;
  int n = 0;
  while (t < seconds) {
    t += DT;
    ++n;
  }
  return n;
}

PropertyMap with(PropertyMap base, const PropertyMap& extra) {
  for (const auto& e : extra) base[e.first] = e.second;
  return base;
}

}  // namespace

TEST(StationaryEnemyGl, ByTimeItCyclesThroughItsPhasesAndIsHarmfulOnlyWhileOpen) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  StationaryEnemy* e =
      trap(world, blade(with(ALL_PHASES, {{"openDelay", "2"}, {"openedPeriod", "1"}})));
  EXPECT_TRUE(e->isVisible());
  auto phase = [&]() {
    int shown = e->getAnimation().getCurrentSequenceIndex();
    for (int p = 0; p < StationaryEnemy::PHASE_COUNT; ++p) {
      if (e->getSequence(static_cast<Phase>(p)) == shown) return p;
    }
    return -1;
  };
  std::vector<std::pair<int, int>> changes;  // (frame, phase)
  int last = -1;
  for (int frame = 1; frame <= 900; ++frame) {
    world.step();
    int p = phase();
    if (p != last) changes.push_back({frame, p});
    last = p;
    bool harmful = false;
    if (p == StationaryEnemy::FIRST_OPEN || p == StationaryEnemy::OPEN) {
      harmful = e->getAnimation().getFrameIndex() >= 1;  // not in an opening's first frame
    } else if (p == StationaryEnemy::OPENED) {
      harmful = true;
    } else if (p == StationaryEnemy::CLOSE) {
      harmful = e->getAnimation().isPlaying();
    }
    ASSERT_EQ(e->isHarmful(), harmful) << frame;
  }
  ASSERT_GE(changes.size(), 9u);
  const int firstOpen = reach(2.0f);
  EXPECT_EQ(changes[0], std::make_pair(1, int(StationaryEnemy::INITIAL)));
  EXPECT_EQ(changes[1], std::make_pair(firstOpen, int(StationaryEnemy::FIRST_OPEN)));
  EXPECT_EQ(changes[2].second, StationaryEnemy::OPENED);
  // Closing 1 s after it was told to open, the opening's time included.
  EXPECT_EQ(changes[3], std::make_pair(firstOpen + reach(1.0f), int(StationaryEnemy::CLOSE)));
  EXPECT_EQ(changes[4].second, StationaryEnemy::CLOSED);
  // Told to open again 2 s after its closing started; the first opening is
  // not played again.
  EXPECT_EQ(changes[5], std::make_pair(changes[3].first + reach(2.0f), int(StationaryEnemy::OPEN)));
  EXPECT_EQ(changes[6].second, StationaryEnemy::OPENED);
  EXPECT_EQ(changes[7], std::make_pair(changes[5].first + reach(1.0f), int(StationaryEnemy::CLOSE)));
  EXPECT_EQ(changes[8].second, StationaryEnemy::CLOSED);
}

TEST(StationaryEnemyGl, WithoutItsOpenedAndClosingSequencesAnOpeningFiresAgainOnEachTest) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  // Hidden until it first opens: no initial sequence.
  StationaryEnemy* e = trap(world, blade({{"openAnimation", "1-4/12"}, {"openDelay", "1"}}));
  EXPECT_FALSE(e->isVisible());
  std::vector<int> starts;
  for (int frame = 1; frame <= 300; ++frame) {
    world.step();
    // Each opening starts the timer anew (and the sequence from its first frame).
    if (e->getPhaseTimer() == 0.0f) {
      starts.push_back(frame);
      ASSERT_EQ(e->getAnimation().getFrameIndex(), 0);
      ASSERT_TRUE(e->getAnimation().isPlaying());
    }
    // Harmful while it plays, from its first frame (there is no closing).
    ASSERT_EQ(e->isHarmful(), e->isVisible() && e->getAnimation().isPlaying()) << frame;
  }
  ASSERT_GE(starts.size(), 3u);
  EXPECT_EQ(starts[0], reach(1.0f));
  EXPECT_EQ(starts[1] - starts[0], reach(1.0f));
  EXPECT_EQ(starts[2] - starts[1], reach(1.0f));
}

TEST(StationaryEnemyGl, ByProximityTheHeroMustLeaveBeforeItOpensAgain) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  // The zone: the trap's 2 x 2 tiles and 2 more, centred on (20, 8).
  StationaryEnemy* e = trap(world, blade({{"openAnimation", "1-4/12"}, {"openDistance", "2"},
                                          {"openSound", "audio/blade"}}));
  FighterPlayer* hero = world.fighter(21.0f, 10.0f);  // in the zone from the start
  world.step(60);
  EXPECT_FALSE(e->isVisible());  // not armed yet
  EXPECT_FALSE(e->isArmed());
  hero->setPosition(Vector2D(25.0f, 8.5f));
  world.step();
  EXPECT_TRUE(e->isArmed());
  hero->setPosition(Vector2D(21.0f, 8.5f));
  world.step();
  EXPECT_TRUE(e->isVisible());
  EXPECT_FALSE(e->isArmed());
  EXPECT_EQ(e->getAnimation().getFrameIndex(), 0);
  world.step(60);
  EXPECT_FALSE(e->getAnimation().isPlaying());  // it stays open, waiting for the hero to leave

  // A hero just hit (invulnerable) neither arms nor fires it.
  hero->hit(e);
  hero->setPosition(Vector2D(25.0f, 8.5f));
  world.step(30);
  EXPECT_FALSE(e->isArmed());
  hero->setPosition(Vector2D(21.0f, 8.5f));
  world.step(30);
  EXPECT_FALSE(e->getAnimation().isPlaying());
  // Protected no more: out and back in, it fires again from its first frame.
  world.stepUntil([&] { return !hero->isInvulnerable(); });
  hero->setPosition(Vector2D(25.0f, 8.5f));
  world.step();
  hero->setPosition(Vector2D(21.0f, 8.5f));
  world.step();
  EXPECT_TRUE(e->getAnimation().isPlaying());
  EXPECT_EQ(e->getAnimation().getFrameIndex(), 0);
}

TEST(StationaryEnemyGl, ItHitsOnlyAHeroWhosePixelsReachIntoItsHarmfulRectangle) {
  // Opened for good from the start.
  PropertyMap always = {{"initialAnimation", "4"}, {"openAnimation", "4"}, {"openedAnimation", "4-6/8"},
                        {"closeAnimation", "4"}, {"openDelay", "0"}, {"openedPeriod", "1000"}};
  const struct {
    const char* name;
    float heroX;
    bool hit;
  } cases[] = {
      {"inside the rectangle (17.5 to 19.5)", 18.5f, true},
      // Its box overlaps by a fifth of a tile: its sprite's transparent margin.
      {"only the sprite's edge over it", 20.3f, false},
      {"over the trap's sprite, beside the rectangle", 21.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyWorld world(EnemyWorld::flatGround(60));
    StationaryEnemy* e = trap(world, blade(always));
    FighterPlayer* hero = world.fighter(c.heroX, 10.0f);
    world.step(30);
    ASSERT_TRUE(e->isHarmful());
    EXPECT_EQ(hero->energy < 4, c.hit);
  }
  // Without a collisionPos: a 1 x 1 square whose corner is 1 tile left of the
  // trap's position, with a warning.
  LogCapture log;
  EnemyWorld world(EnemyWorld::flatGround(60));
  PropertyMap properties = blade(always);
  properties.erase("collisionPos");
  properties.erase("collisionDim");
  StationaryEnemy* e = trap(world, properties);
  EXPECT_EQ(e->getCollisionPos(), Vector2D(19.0f, 8.0f));
  EXPECT_EQ(e->getCollisionDim(), Vector2D(1.0f, 1.0f));
  EXPECT_TRUE(log.contains("[QUARVL]: StationaryEnemy at (20, 8) has no collisionPos; it harms the "
                           "tile left of it"));
  // One number: the other keeps its default.
  properties["collisionDim"] = "3";
  StationaryEnemy* half = trap(world, properties);
  EXPECT_EQ(half->getCollisionDim(), Vector2D(3.0f, 1.0f));
}

TEST(StationaryEnemyGl, ItsRecordRoundTripsAndAnOpenAnimationIsRequired) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  PropertyMap properties = blade(with(ALL_PHASES, {{"openDelay", "2"}, {"openedPeriod", "1"}}));
  StationaryEnemy* e = trap(world, properties);
  world.step(150);
  std::string bytes = record::save(e);
  EXPECT_EQ(bytes.size(), 34u);
  StationaryEnemy copy(Vector2D(20.0f, 8.0f), Vector2D(2, 2), properties);
  record::load(&copy, bytes);
  EXPECT_EQ(copy.getPhaseTimer(), e->getPhaseTimer());
  EXPECT_EQ(copy.getAnimation().getCurrentSequenceIndex(), e->getAnimation().getCurrentSequenceIndex());
  EXPECT_EQ(record::save(&copy), bytes);

  LogCapture log;
  StationaryEnemy* none = trap(world, blade({{"closeAnimation", "4-1"}}));
  EXPECT_FALSE(none->isUsable());
  EXPECT_FALSE(none->isActive());
  // Left out, it keeps the place and size the level gave it.
  EXPECT_EQ(none->getPosition(), Vector2D(20.0f, 8.0f));
  EXPECT_EQ(none->getSize(), Vector2D(2.0f, 2.0f));
  EXPECT_TRUE(log.contains("[QUARVL]: StationaryEnemy at (20, 8) needs an image and an "
                           "openAnimation; it is left out of the level"));
}

TEST(StationaryEnemyGl, AOneFrameOpeningWithAClosingHarmsOnceItHasShown) {
  // The opening is the single frame 5; with a closing and no opened
  // sequence it stays out for the opened period, harmful all that time.
  EnemyWorld world(EnemyWorld::flatGround(60));
  StationaryEnemy* e = trap(world, blade({{"initialAnimation", "0"}, {"openAnimation", "5"},
                                          {"closeAnimation", "4-1/12"}, {"openDelay", "1"},
                                          {"openedPeriod", "1"}}));
  FighterPlayer* hero = world.fighter(18.5f, 10.0f);
  int openFrames = 0;
  int harmfulFrames = 0;
  for (int frame = 1; frame <= 100; ++frame) {
    world.step();
    if (e->getAnimation().getCurrentSequenceIndex() != e->getSequence(StationaryEnemy::OPEN)) continue;
    ++openFrames;
    harmfulFrames += e->isHarmful();
    // Not in the opening's first frame while it still plays; once it has.
    ASSERT_EQ(e->isHarmful(), !e->getAnimation().isPlaying()) << frame;
  }
  EXPECT_GT(openFrames, 30);
  EXPECT_GT(harmfulFrames, openFrames / 2);
  EXPECT_LT(hero->energy, 4);
}
