// Smashable objects: which hits count and which wear them down, the frames
// they show, the rewards of breaking, the cells they keep solid, and a
// broken object restored from the level state or from the collected items.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "Objects/Others/SmashableObject.h"
#include "support/StandInWorld.h"

namespace {

// A jar of 1 x 2 tiles (whole, damaged, broken) at (10.5, 8): its area is
// rows 7 and 8 of column 10, of which row 8 is kept solid.
SmashableObject* makeJar(const PropertyMap& more = {}) {
  PropertyMap p = {{"image", "objects/jar.png"}};
  for (const auto& entry : more) p[entry.first] = entry.second;
  return new SmashableObject(Vector2D(10.5f, 8.0f), Vector2D(1, 2), p);
}

// One swing: the attack box on the object for two frames, then gone.
void swing(StandInWorld& world, GameObject* object) {
  world.hero->setAttackBox(Vector2D(10.5f, 8.0f), Vector2D(1, 1));
  world.step(object, 2);
  world.hero->setAttackBox(Vector2D(), Vector2D());
  world.step(object);
}

}  // namespace

TEST(SmashableObjectGl, OnlyASmashingHeroWearsItDownOneHitASwing) {
  StandInWorld world;
  std::unique_ptr<SmashableObject> jar(makeJar({{"key", "lever"}}));
  EXPECT_EQ(jar->getKind(), 37);
  world.step(jar.get());  // the attack box is gone: the first swing will count
  EXPECT_EQ(jar->getSize(), Vector2D(1, 2));
  world.takeBursts();

  // The fighter only raises dust, once a swing.
  for (int i = 0; i < 4; ++i) swing(world, jar.get());
  EXPECT_EQ(jar->getHits(), 0.0f);
  EXPECT_EQ(world.takeBursts(), 4);
  EXPECT_FALSE(jar->isSmashed());

  // The magician: damaged from the third hit of five (3 >= 2.5), broken at the fifth.
  world.hero->setCanSmash(true);
  int frames[5];
  for (int i = 0; i < 5; ++i) {
    swing(world, jar.get());
    frames[i] = jar->getFrame();
  }
  EXPECT_EQ(frames[0], 0);
  EXPECT_EQ(frames[1], 0);
  EXPECT_EQ(frames[2], 1);
  EXPECT_EQ(frames[3], 1);
  EXPECT_EQ(frames[4], 2);
  EXPECT_TRUE(jar->isSmashed());
  EXPECT_EQ(jar->getHits(), 5.0f);

  // A box held over the object counts once.
  std::unique_ptr<SmashableObject> other(makeJar());
  world.step(other.get());
  world.hero->setAttackBox(Vector2D(10.5f, 8.0f), Vector2D(1, 1));
  world.step(other.get(), 20);
  EXPECT_EQ(other->getHits(), 1.0f);
}

TEST(SmashableObjectGl, BreakingGivesItsKeysOrItsScore) {
  struct Case {
    PropertyMap properties;
    int score;
    int bursts;  // the hit's and the break's, and the score sprite's
    bool keyGiven;
  } cases[] = {
      {{{"key", "lever,lever"}, {"score", "100"}}, 0, 2, true},
      {{}, 300, 3, false},
      {{{"score", "100"}}, 100, 3, false},
      {{{"score", "50"}}, 50, 2, false},
  };
  for (const Case& c : cases) {
    StandInWorld world;
    world.hero->setCanSmash(true);
    PropertyMap p = c.properties;
    p["strength"] = "1";
    std::unique_ptr<SmashableObject> jar(makeJar(p));
    world.step(jar.get());
    world.hero->setAttackBox(Vector2D(10.5f, 8.0f), Vector2D(1, 1));
    world.step(jar.get());
    ASSERT_TRUE(jar->isSmashed());
    EXPECT_EQ(world.frameBursts().size(), static_cast<size_t>(c.bursts));
    EXPECT_EQ(world.level.getScore(), c.score);
    EXPECT_EQ(world.level.getKeyRegistry().count("lever"), c.keyGiven ? 2 : 0);
    // Only an object without a key is remembered across plays.
    EXPECT_EQ(world.level.getCollectedIds().size(), c.keyGiven ? 0u : 1u);
    EXPECT_EQ(jar->persistentId() == 0, c.keyGiven);
  }
}

TEST(SmashableObjectGl, KeepsItsLowerCellsSolidUntilItBreaks) {
  StandInWorld world;
  world.hero->setCanSmash(true);
  std::unique_ptr<SmashableObject> jar(makeJar({{"strength", "1"}}));
  world.step(jar.get());
  EXPECT_EQ(world.flagRow(7, 10, 10) + world.flagRow(8, 10, 10), "01");
  world.hero->setAttackBox(Vector2D(10.5f, 8.0f), Vector2D(1, 1));
  world.step(jar.get());
  ASSERT_TRUE(jar->isSmashed());
  EXPECT_EQ(world.flagRow(8, 10, 10), "1");  // a frame late
  world.step(jar.get());
  EXPECT_EQ(world.flagRow(8, 10, 10), "0");

  // A cell of another meaning under the corner is the level's: left alone.
  std::vector<std::string> rows = StandInWorld::openRows();
  rows[8][10] = 'H';
  StandInWorld ladder(rows);
  std::unique_ptr<SmashableObject> other(makeJar());
  ladder.step(other.get());
  EXPECT_EQ(ladder.flagRow(8, 10, 10), "2");

  // One tile high: nothing to keep solid.
  SmashableObject flat(Vector2D(10.5f, 8.5f), Vector2D(1, 1), {{"image", "objects/jar.png"}});
  EXPECT_TRUE(flat.getSolidRect().isEmpty());
}

TEST(SmashableObjectGl, ComesBackBrokenFromTheLevelStateOrTheCollectedItems) {
  std::string saved;
  int32_t id = 0;
  {
    StandInWorld world;
    world.hero->setCanSmash(true);
    std::unique_ptr<SmashableObject> jar(makeJar({{"strength", "2"}}));
    world.step(jar.get());
    swing(world, jar.get());
    swing(world, jar.get());
    ASSERT_TRUE(jar->isSmashed());
    std::ostringstream out;
    jar->saveState(out);
    saved = out.str();
    id = jar->persistentId();
  }
  ASSERT_EQ(saved.size(), 33u);
  EXPECT_EQ(id, GameObject::positionId("SmashableObject ", Vector2D(10.5f, 8.0f)));

  for (bool fromState : {true, false}) {
    StandInWorld world;
    std::unique_ptr<SmashableObject> jar(makeJar({{"strength", "2"}}));
    world.step(jar.get());  // whole in the level's first frame
    EXPECT_EQ(world.flagRow(8, 10, 10), "1");
    if (fromState) {
      std::istringstream in(saved);
      jar->loadState(in);
    } else {
      jar->setCollected();
    }
    world.step(jar.get());
    EXPECT_TRUE(jar->isSmashed());
    EXPECT_EQ(jar->getFrame(), 2);
    EXPECT_EQ(world.flagRow(8, 10, 10), "0") << fromState;
    EXPECT_EQ(world.level.getScore(), 0);  // no second reward
  }
}
