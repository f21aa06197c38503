// The pick-ups: keys into the key registry (some hidden until their own
// keys come), extra lives, and coins that count once and stay collected;
// their bursts, sounds and saved values.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "Audio/Sound.h"
#include "Core/Animation.h"
#include "Core/ObjectRepository.h"
#include "Objects/Others/Key.h"
#include "Objects/Others/OneUp.h"
#include "Objects/Others/ScoreObject.h"
#include "support/ObjectWorld.h"

namespace {

const Vector2D AT_HERO(10.5f, 8.5f);  // the middle of the hero's body
const Vector2D AWAY(30.5f, 8.5f);

PropertyMap keyProperties(const PropertyMap& extra) {
  PropertyMap p{{"image", "objects/key_gold.png"}, {"sound", "audio/key"}};
  for (const auto& e : extra) p[e.first] = e.second;
  return p;
}

PropertyMap coinProperties() {
  return {{"image", "objects/coin.png"}, {"valueImage", "objects/coin_value.png"}, {"value", "10"},
          {"sound", "audio/coin"}};
}

class PickupsGl : public testing::Test {
 protected:
  PickupsGl() {
    hero = world.fighter(10.5f, 10.0f);
    world.step();  // its collision box
  }

  ObjectWorld world;
  FighterPlayer* hero;
};

}  // namespace

TEST_F(PickupsGl, KeysAddTheirNamesWhenTouchedAndMayWaitForOthers) {
  Key gold(AT_HERO, keyProperties({{"key", "gold,gold"}}));
  Key plain(AT_HERO, keyProperties({}));
  Key silver(AWAY, keyProperties({{"key", "silver"}, {"enabledKey", "gold"}}));
  EXPECT_EQ(gold.getKind(), 10);

  // Two keys taken in the same frame each add their lists; one without a
  // list adds "_". Each sparkles once (one particle) and goes.
  world.tick({&silver, &gold, &plain});
  EXPECT_EQ(world.level.getKeyRegistry().count("gold"), 2);
  EXPECT_EQ(world.level.getKeyRegistry().count("_"), 1);
  EXPECT_FALSE(gold.isActive());
  EXPECT_FALSE(gold.isVisible());
  ASSERT_EQ(world.bursts().size(), 2u);
  EXPECT_EQ(world.bursts()[0]->getParticles().size(), 1u);
  EXPECT_EQ(world.bursts()[0]->getPosition(), AT_HERO);

  // The silver key was hidden and untouchable while "gold" was missing; in
  // the first update with it, it takes one gold and shows, nothing more.
  EXPECT_FALSE(silver.isEnabled());
  world.level.getKeyRegistry().clear();
  silver.setPosition(AT_HERO);
  world.tick({&silver}, 3);
  EXPECT_FALSE(silver.isVisible());
  EXPECT_EQ(world.level.getKeyRegistry().count("silver"), 0);
  world.level.addKeys("gold");
  world.tick({&silver});
  EXPECT_TRUE(silver.isEnabled());
  EXPECT_TRUE(silver.isVisible());
  EXPECT_EQ(world.level.getKeyRegistry().count("gold"), 0);
  EXPECT_EQ(world.level.getKeyRegistry().count("silver"), 0);
  world.tick({&silver});
  EXPECT_EQ(world.level.getKeyRegistry().count("silver"), 1);

  // It is the hero's collision box that takes a key, not its sprite: a key
  // under the sprite's edge, beside the box, stays.
  Key beside(AT_HERO + Vector2D(-1.1f, 0.0f), keyProperties({}));
  world.tick({&beside}, 2);
  EXPECT_TRUE(beside.isVisible());
}

TEST_F(PickupsGl, AnExtraLifeCountsOnceThenPlaysItsTakenPictureAndGoes) {
  OneUp life(AT_HERO, {{"image", "objects/oneup.png"}, {"takenImage", "objects/oneup_taken.png"}});
  EXPECT_EQ(life.getKind(), 31);
  int lives = world.level.getLives();
  world.tick({&life});
  EXPECT_EQ(world.level.getLives(), lives + 1);
  EXPECT_TRUE(life.isTaken());
  EXPECT_EQ(world.bursts().size(), 1u);

  // Five frames of 12 per second, shown while the hero still touches it.
  int frames = 0;
  while (life.isVisible() && frames < 100) {
    world.tick({&life});
    ++frames;
  }
  EXPECT_EQ(world.level.getLives(), lives + 1);
  EXPECT_FALSE(life.isActive());
  EXPECT_NEAR(frames, 5 * 60 / 12 + 1, 2);
}

TEST_F(PickupsGl, CoinsCountOnceAndStayCollectedInTheNextPlay) {
  ScoreObject coin(AT_HERO, coinProperties());
  ScoreObject second(AT_HERO + Vector2D(0.0f, 0.9f), coinProperties());
  EXPECT_EQ(coin.getKind(), 4);
  world.tick({&coin});
  EXPECT_EQ(world.level.getScore(), 10);
  EXPECT_FALSE(coin.isVisible());
  EXPECT_EQ(world.level.getCollectedIds().count(coin.persistentId()), 1u);
  ASSERT_EQ(world.bursts().size(), 1u);
  EXPECT_EQ(world.bursts()[0]->getParticles().size(), 1u);  // preset 5

  // The next coin in a row leaves the first one's sound playing alone.
  ASSERT_TRUE(coin.getSound()->isPlaying());
  world.tick({&second});
  EXPECT_EQ(world.level.getScore(), 20);
  EXPECT_TRUE(second.getSound()->getSources().empty());

  // In the next play of the level the recorded coin is taken from the start.
  ObjectRepository next;
  ScoreObject* again = static_cast<ScoreObject*>(
      next.createObject(AT_HERO, Vector2D(1, 1), [] {
        PropertyMap p = coinProperties();
        p["type"] = "score";
        return p;
      }()));
  next.commit();
  next.applyCollectedItems(world.level.getCollectedIds());
  EXPECT_FALSE(again->isActive());
  EXPECT_FALSE(again->isVisible());
}

TEST_F(PickupsGl, CoinsTurnFromARandomFrameForwardOrThereAndBack) {
  struct Case {
    const char* twoWay;
    int steps;
  } cases[] = {{"true", 11}, {"TRUE", 6}, {"no", 6}};
  for (const Case& c : cases) {
    PropertyMap p = coinProperties();
    p["twoWayAnim"] = c.twoWay;
    p["fps"] = "8";
    ScoreObject coin(AWAY, p);
    EXPECT_EQ(coin.getAnimation()->getSequence(0)->getFrameCount(), c.steps) << c.twoWay;
    EXPECT_EQ(coin.getAnimation()->getSequence(0)->fps, 8);
  }
  // Over many coins every start step turns up.
  std::vector<bool> seen(6, false);
  for (int i = 0; i < 120; ++i) {
    ScoreObject coin(AWAY, coinProperties());
    seen[static_cast<size_t>(coin.getAnimation()->getFrameIndex())] = true;
  }
  for (size_t step = 0; step < seen.size(); ++step) EXPECT_TRUE(seen[step]) << step;

  // A value that is no number is worth nothing.
  PropertyMap p = coinProperties();
  p["value"] = "lots";
  EXPECT_EQ(ScoreObject(AWAY, p).getValue(), 0);
}

TEST_F(PickupsGl, SavedValuesComeBackAndAShortStreamGivesZeros) {
  Key key(AWAY, keyProperties({{"enabledKey", "gold"}}));
  OneUp life(AWAY, {{"image", "objects/oneup.png"}, {"takenImage", "objects/oneup_taken.png"}});
  ScoreObject coin(AT_HERO, coinProperties());
  world.tick({&key, &life, &coin}, 7);
  struct Case {
    GameObject* object;
    int count;
    size_t bytes;
  } cases[] = {{&key, 4, 27}, {&life, 4, 27}, {&coin, 3, 26}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.object->savedValueCount(), c.count);
    std::ostringstream out;
    c.object->saveState(out);
    EXPECT_EQ(out.str().size(), c.bytes);
  }
  std::ostringstream out;
  key.saveState(out);
  EXPECT_EQ(out.str().substr(0, 3), std::string("\1\0\0", 3));  // active, hidden, waiting

  // A fresh coin takes the taken one's state: hidden.
  std::ostringstream taken;
  coin.saveState(taken);
  ScoreObject restored(AT_HERO, coinProperties());
  std::istringstream in(taken.str());
  restored.loadState(in);
  EXPECT_FALSE(restored.isActive());
  EXPECT_FALSE(restored.isVisible());

  // Cut after the first byte: the rest reads as 0.
  Key cut(AWAY, keyProperties({}));
  std::istringstream shortStream(std::string("\1", 1));
  cut.loadState(shortStream);
  EXPECT_TRUE(cut.isActive());
  EXPECT_FALSE(cut.isVisible());
  EXPECT_FALSE(cut.isEnabled());
}
