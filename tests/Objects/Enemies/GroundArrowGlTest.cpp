// The ground arrows in frames of 1/60 s: their cycle and the shape of the
// rise and sink, the proximity trap, contact only while not sunk, the part
// above the ground drawn, their record.
#include <gtest/gtest.h>

#include <cmath>

#include "Misc/Utilities.h"
#include "Objects/Enemies/GroundArrow.h"
#include "support/EnemyWorld.h"
#include "support/LogCapture.h"
#include "support/QuadCapture.h"
#include "support/RecordBytes.h"

namespace {

const float DT = EnemyWorld::DT;

PropertyMap spikes(const PropertyMap& extra = PropertyMap()) {
  PropertyMap p = {{"image", "enemies/ground_spikes.png"}};
  for (const auto& e : extra) p[e.first] = e.second;
  return p;
}

// Spikes of 2 x 2 tiles whose level rectangle stands on the floor (row 10):
// out, they reach from y 8 to the floor; sunk, they lie below it.
GroundArrow* arrows(EnemyWorld& world, float x, const PropertyMap& properties) {
  return world.add(new GroundArrow(Vector2D(x, 9.0f), Vector2D(2, 2), properties));
}

int reach(float seconds, float from = 0.0f) {
  float t = from;
  int n = 0;
  while (t < seconds) {
    t += DT;
    ++n;
  }
  return n;
}

}  // namespace

TEST(GroundArrowGl, OnACycleTheyRiseFastAtTheEndStayOutAndSinkEvenly) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  GroundArrow* e = arrows(world, 20.0f, spikes({{"time", "0"}}));
  EXPECT_EQ(e->getTopY(), 8.0f);
  EXPECT_EQ(e->getTravel(), 2.0f);
  EXPECT_EQ(e->getPosition(), Vector2D(20.0f, 10.0f));
  std::vector<std::pair<int, int>> changes;
  int phase = e->getPhase();
  float lastY = 10.0f;
  float firstStep = -1.0f;
  float lastStep = 0.0f;
  for (int frame = 1; frame <= 500; ++frame) {
    world.step();
    float y = e->getPosition().y;
    float t = e->getPhaseTimer();
    switch (e->getPhase()) {
      case GroundArrow::CLOSED: ASSERT_EQ(y, 10.0f) << frame; break;
      case GroundArrow::OPENING: {
        float u = t / 0.25f;
        ASSERT_EQ(y, 8.0f + 2.0f * (1.0f - u * u * u)) << frame;
        if (firstStep < 0.0f) firstStep = lastY - y;
        lastStep = lastY - y;
        break;
      }
      case GroundArrow::OPEN: ASSERT_EQ(y, 8.0f) << frame; break;
      case GroundArrow::CLOSING: ASSERT_EQ(y, 8.0f + 2.0f * t / 0.7f) << frame; break;
    }
    if (e->getPhase() != phase) changes.push_back({frame, e->getPhase()});
    phase = e->getPhase();
    lastY = y;
  }
  EXPECT_LT(firstStep * 10.0f, lastStep);  // slow out of the ground, fast at the top
  ASSERT_GE(changes.size(), 5u);
  const int opening = reach(2.0f);
  EXPECT_EQ(changes[0], std::make_pair(opening, int(GroundArrow::OPENING)));
  EXPECT_EQ(changes[1], std::make_pair(opening + reach(0.25f), int(GroundArrow::OPEN)));
  // The rule of the next phase runs in the frame that ends one: its timer
  // has its first frame already.
  EXPECT_EQ(changes[2], std::make_pair(changes[1].first + reach(1.0f, DT), int(GroundArrow::CLOSING)));
  EXPECT_EQ(changes[3], std::make_pair(changes[2].first + reach(0.7f), int(GroundArrow::CLOSED)));
  EXPECT_EQ(changes[4], std::make_pair(changes[3].first + reach(2.0f, DT), int(GroundArrow::OPENING)));

  // Without "time" each trap starts at its own random point of the closed phase.
  seedRandom(9);
  GroundArrow* a = arrows(world, 30.0f, spikes());
  GroundArrow* b = arrows(world, 40.0f, spikes());
  EXPECT_GE(a->getPhaseTimer(), 0.0f);
  EXPECT_LT(a->getPhaseTimer(), 2.0f);
  EXPECT_NE(a->getPhaseTimer(), b->getPhaseTimer());
}

TEST(GroundArrowGl, TheyHitOnlyWhenNotSunk) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  GroundArrow* e = arrows(world, 20.0f, spikes({{"time", "0"}, {"totalOpenTime", "4"},
                                                {"totalClosingTime", "4"}}));
  FighterPlayer* hero = world.fighter(20.0f, 10.0f);  // standing right over them
  // Sunk for 2 s: no harm.
  world.step(reach(2.0f) - 1);
  EXPECT_EQ(e->getPhase(), GroundArrow::CLOSED);
  EXPECT_EQ(hero->energy, 4);
  // Each of the other phases hurts a hero that stands in the arrows.
  for (int wanted : {GroundArrow::OPENING, GroundArrow::OPEN, GroundArrow::CLOSING}) {
    SCOPED_TRACE(wanted);
    world.stepUntil([&] { return e->getPhase() == wanted; });
    int energy = hero->energy;
    hero->resetActions();  // no longer protected by the last hit
    hero->setPosition(Vector2D(20.0f, 8.5f));
    hero->setVelocity(Vector2D(0, 0));
    world.stepUntil([&] { return hero->energy < energy || e->getPhase() != wanted; }, 40);
    EXPECT_EQ(hero->energy, energy - 1);
    EXPECT_EQ(e->getPhase(), wanted);
  }
}

TEST(GroundArrowGl, ByProximityTheyRiseForAHeroNearAndAgainRightAfterSinking) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  GroundArrow* e = arrows(world, 20.0f, spikes({{"totalCloseTime", "-1"}, {"onSound", "audio/spikes_out"},
                                                {"offSound", "audio/spikes_in"}}));
  EXPECT_EQ(e->getPhaseTimer(), 0.0f);
  // 4 tiles from the middle (20, 9): too far.
  FighterPlayer* hero = world.fighter(16.0f, 10.5f);
  hero->setPosition(Vector2D(16.0f, 9.0f));
  world.step(120);
  EXPECT_EQ(e->getPhase(), GroundArrow::CLOSED);
  EXPECT_EQ(e->getPhaseTimer(), 0.0f);  // no time runs while it waits
  // Within 3 tiles: they rise at once. Held there (out of their reach),
  // they rise again in the very frame they have sunk.
  int frames = 0;
  bool again = false;
  int last = e->getPhase();
  for (; frames < 300 && !again; ++frames) {
    hero->setPosition(Vector2D(17.5f, 8.0f));
    hero->setVelocity(Vector2D(0, 0));
    world.step();
    if (frames == 0) {
      EXPECT_EQ(e->getPhase(), GroundArrow::OPENING);
    }
    again = last == GroundArrow::CLOSING && e->getPhase() == GroundArrow::OPENING;
    ASSERT_FALSE(last == GroundArrow::CLOSING && e->getPhase() == GroundArrow::CLOSED) << frames;
    last = e->getPhase();
  }
  EXPECT_TRUE(again);
}

TEST(GroundArrowGl, OnlyThePartAboveTheGroundIsDrawn) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  GroundArrow* e = arrows(world, 20.0f, spikes({{"time", "0"}}));
  world.env->setPosition(Vector2D(20.0f, 9.0f));
  QuadCapture capture;
  auto drawn = [&]() -> int {
    const std::vector<RecordedQuad>& quads = capture.draw([&] { e->draw(&world.level); });
    if (quads.empty()) return 0;
    EXPECT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].right - quads[0].left, 64);
    // It hangs from the arrows' top edge.
    EXPECT_EQ(quads[0].top, static_cast<int>(world.env->worldToView(e->getPosition()).y) + 320);
    return quads[0].bottom - quads[0].top;
  };
  world.step();
  EXPECT_EQ(drawn(), 0);  // fully sunk: nothing
  world.stepUntil([&] { return e->getPhase() == GroundArrow::OPENING; });
  world.step(12);
  float above = 10.0f - e->getPosition().y;
  ASSERT_GT(above, 0.1f);
  ASSERT_LT(above, 1.9f);
  EXPECT_EQ(drawn(), static_cast<int>(above / 2.0f * 64.0f));
  world.stepUntil([&] { return e->getPhase() == GroundArrow::OPEN; });
  EXPECT_EQ(drawn(), 64);
}

TEST(GroundArrowGl, TheirRecordRoundTripsAndAPhaseTheyLackIsSunk) {
  EnemyWorld world(EnemyWorld::flatGround(60));
  GroundArrow* e = arrows(world, 20.0f, spikes({{"time", "1.9"}}));
  world.step(20);
  ASSERT_EQ(e->getPhase(), GroundArrow::OPENING);
  std::string bytes = record::save(e);
  EXPECT_EQ(bytes.size(), 28u);
  GroundArrow copy(Vector2D(20.0f, 9.0f), Vector2D(2, 2), spikes());
  record::load(&copy, bytes);
  EXPECT_EQ(copy.getPosition(), e->getPosition());
  EXPECT_EQ(copy.getPhaseTimer(), e->getPhaseTimer());
  EXPECT_EQ(copy.getPhase(), GroundArrow::OPENING);
  EXPECT_EQ(record::save(&copy), bytes);

  int32_t seven = 7;
  bytes.replace(24, 4, reinterpret_cast<const char*>(&seven), 4);
  record::putDouble(bytes, 8, std::nan(""));
  record::load(&copy, bytes);
  EXPECT_EQ(copy.getPhase(), GroundArrow::CLOSED);
  EXPECT_EQ(copy.getPosition().y, 10.0f);

  // A rise and a sink of no length, and a record whose timer runs below 0:
  // the arrows jump between their places, never to no place.
  GroundArrow* sudden = arrows(world, 30.0f, spikes({{"time", "0"}, {"totalOpeningTime", "0"},
                                                     {"totalClosingTime", "0"}, {"totalOpenTime", "0.1"}}));
  std::string opening = record::save(sudden);
  record::putDouble(opening, 16, -1.0);
  int32_t rising = GroundArrow::OPENING;
  opening.replace(24, 4, reinterpret_cast<const char*>(&rising), 4);
  record::load(sudden, opening);
  for (int i = 0; i < 300; ++i) {
    world.step();
    ASSERT_TRUE(sudden->getPosition().y == 8.0f || sudden->getPosition().y == 10.0f) << i;
  }

  LogCapture log;
  GroundArrow* none = arrows(world, 5.0f, {});
  EXPECT_FALSE(none->isUsable());
  EXPECT_EQ(none->getPosition(), Vector2D(5.0f, 10.0f));
  EXPECT_TRUE(log.contains("[QUARVL]: GroundArrow at (5, 9) has no image; it is left out of the level"));
}
