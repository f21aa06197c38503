// Tile-swapping regions: the touch that unlocks them, the sparkles, the
// tiles that change once the sound has ended, the trigger given after the
// swap, their keys, and a region across a saved level.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "Audio/Sound.h"
#include "Objects/Others/TilesRegionCheck.h"
#include "support/LoopbackAudio.h"
#include "support/StandInWorld.h"

namespace {

// Columns 10 to 12, rows 7 and 8.
TilesRegionCheck* makeRegion(const PropertyMap& properties = {{"name", "teleport"}}) {
  return new TilesRegionCheck(Vector2D(11.5f, 8.0f), Vector2D(3, 2), properties);
}

std::string area(const StandInWorld& world) { return world.tileRow(7, 10, 12) + "/" + world.tileRow(8, 10, 12); }

const Vector2D INSIDE(11.5f, 8.0f);
const Vector2D OUTSIDE(3.0f, 8.0f);

}  // namespace

TEST(TilesRegionCheckGl, SwapsItsTilesOnceItsSoundHasEndedAndThenTriggers) {
  StandInWorld world;
  LoopbackAudio audio;  // the sound plays only as far as the test renders it
  ASSERT_TRUE(audio.ok());
  std::unique_ptr<TilesRegionCheck> region(makeRegion());
  EXPECT_EQ(region->getKind(), 36);
  EXPECT_FALSE(region->isVisible());

  world.hero->setPosition(OUTSIDE);
  world.step(region.get(), 3);
  EXPECT_FALSE(region->isUnlocked());

  // The first touch: unlocked, the sound, a sparkle on every tile, no trigger yet.
  world.hero->setPosition(INSIDE);
  world.step(region.get());
  EXPECT_TRUE(region->isUnlocked());
  EXPECT_TRUE(region->getOpenSound()->isPlaying());
  std::vector<ParticlesEffect*> sparkles = world.frameBursts();
  ASSERT_EQ(sparkles.size(), 6u);
  EXPECT_EQ(sparkles[0]->getPosition(), Vector2D(10, 7));
  EXPECT_EQ(sparkles[5]->getPosition(), Vector2D(12, 8));
  EXPECT_EQ(world.level.getTrigger(), nullptr);

  // While the sound plays the tiles stay, the hero or not.
  world.hero->setPosition(OUTSIDE);
  world.step(region.get(), 10);
  EXPECT_EQ(area(world), "111/111");
  audio.render(LoopbackAudio::RATE);  // a second: the sound is over
  EXPECT_FALSE(region->getOpenSound()->isPlaying());
  world.step(region.get());
  EXPECT_EQ(area(world), "222/222");
  EXPECT_EQ(world.tileRow(9, 10, 12), "111");
  EXPECT_EQ(world.flagRow(7, 10, 12), "000");  // the flags are the level's
  EXPECT_EQ(world.level.getTrigger(), nullptr);

  // From now on: the trigger in every frame the hero is inside, no more sparkles.
  world.hero->setPosition(INSIDE);
  for (int i = 0; i < 3; ++i) {
    world.step(region.get());
    EXPECT_EQ(world.level.getTrigger(), region->getProperties());
    EXPECT_EQ(propertyOr(*world.level.getTrigger(), "name", ""), "teleport");
    EXPECT_TRUE(world.frameBursts().empty());
  }
}

TEST(TilesRegionCheckGl, WaitsForItsKeysWithoutTakingThem) {
  StandInWorld world;
  std::unique_ptr<TilesRegionCheck> region(makeRegion({{"key", "rune,rune"}}));
  world.hero->setPosition(INSIDE);
  world.level.addKeys("rune");
  world.step(region.get(), 5);
  EXPECT_FALSE(region->isUnlocked());
  EXPECT_TRUE(world.frameBursts().empty());
  world.level.addKeys("rune");
  world.step(region.get());
  EXPECT_TRUE(region->isUnlocked());
  EXPECT_EQ(world.level.getKeyRegistry().count("rune"), 2);
}

TEST(TilesRegionCheckGl, ARestoredUnlockedRegionSwapsAgainSilently) {
  std::string saved;
  {
    StandInWorld world;
    std::unique_ptr<TilesRegionCheck> region(makeRegion());
    world.hero->setPosition(INSIDE);
    world.step(region.get());
    std::ostringstream out;
    region->saveState(out);
    saved = out.str();
  }
  EXPECT_EQ(saved, std::string(1, '\1'));

  StandInWorld world;
  std::unique_ptr<TilesRegionCheck> region(makeRegion());
  world.hero->setPosition(OUTSIDE);
  std::istringstream in(saved);
  region->loadState(in);
  world.step(region.get());
  EXPECT_EQ(area(world), "222/222");
  EXPECT_FALSE(region->getOpenSound()->isPlaying());
  EXPECT_TRUE(world.frameBursts().empty());
}
