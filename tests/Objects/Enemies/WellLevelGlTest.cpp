// The demo level "street.well" as the content scripts made it, played
// through the game: its traps are where their data put them and work there
// (the drain takes the boulders, the low wall stops the bow's arrows), and
// its enemies' records go through the level state stream.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "Core/Environment.h"
#include "Core/Map.h"
#include "Objects/Enemies/FallingBlock.h"
#include "support/DemoLevels.h"
#include "support/LevelFixture.h"

namespace {

class WellLevelGl : public LevelFixture {
 protected:
  LevelManager* startWell() {
    game->startLevel("street", "well", 0);
    LevelManager* level = game->levelManager;
    if (level) run(level, 30);
    return level;
  }

  static Player* hero(LevelManager* level) { return level->getContext()->getActivePlayer(); }

  // Puts the hero under control on the ground (row 17) at x.
  static void placeHero(LevelManager* level, float x) {
    Player* h = hero(level);
    h->setPosition(Vector2D(x, 15.5f + DEMO_HEADROOM));
    h->setCheckPoint(h->getPosition());
    run(level, 2);
  }

  static std::vector<GameObject*> ofKind(LevelManager* level, int kind) {
    std::vector<GameObject*> found;
    ObjectRepository* objects = level->getRepository();
    for (int i = 0; i < objects->getCount(); ++i) {
      if (objects->getObject(i)->isKind(kind)) found.push_back(objects->getObject(i));
    }
    return found;
  }

  // Runs frames, noting where each object of the kind was last seen before
  // it left the level.
  static std::vector<Vector2D> departures(LevelManager* level, int kind, int frames, int* most = nullptr) {
    std::map<GameObject*, Vector2D> seen;
    std::vector<Vector2D> gone;
    for (int i = 0; i < frames; ++i) {
      run(level, 1);
      std::map<GameObject*, Vector2D> now;
      for (GameObject* o : ofKind(level, kind)) now[o] = o->getPosition();
      for (const auto& entry : seen) {
        if (!now.count(entry.first)) gone.push_back(entry.second);
      }
      if (most && static_cast<int>(now.size()) > *most) *most = static_cast<int>(now.size());
      seen = now;
    }
    return gone;
  }
};

}  // namespace

TEST_F(WellLevelGl, HoldsItsTrapsOnFlagsThatAllMeanSomething) {
  LevelManager* level = startWell();
  ASSERT_NE(level, nullptr);
  std::map<int, int> kinds;
  for (int i = 0; i < level->getRepository()->getCount(); ++i) {
    ++kinds[level->getRepository()->getObject(i)->getKind()];
  }
  EXPECT_EQ(kinds[1], 2);
  EXPECT_EQ(kinds[25], 2);  // fire
  EXPECT_EQ(kinds[24], 2);  // falling blocks
  EXPECT_EQ(kinds[21], 1);  // the archer
  EXPECT_EQ(kinds[20], 1);  // the bow
  EXPECT_EQ(kinds[23], 1);  // the boulders' source
  EXPECT_EQ(kinds[38], 1);  // the fire's crackle
  const std::set<int> meanings{FLAG_FREE, FLAG_SOLID, FLAG_SINK};
  Map* map = level->getEnvironment()->getMap();
  for (int r = 0; r < map->getHeight(); ++r) {
    for (int c = 0; c < map->getWidth(); ++c) {
      ASSERT_TRUE(meanings.count(map->getFlags(c, r))) << c << "," << r;
    }
  }
  for (Player* h : level->players) EXPECT_TRUE(h->isOnGround());
}

TEST_F(WellLevelGl, TheFireAndTheBlocksHurtAHeroWhoWalksIntoThem) {
  for (float x : {15.5f, 35.0f, 41.0f}) {
    LevelManager* level = startWell();
    ASSERT_NE(level, nullptr);
    placeHero(level, x);
    run(level, 90);
    EXPECT_LT(hero(level)->energy, 4) << x;
  }
}

TEST_F(WellLevelGl, TheBowsArrowsStopAtTheLowWallAndTheArchersOnTheStreet) {
  LevelManager* level = startWell();
  ASSERT_NE(level, nullptr);
  placeHero(level, 74.0f);
  // The archer joins in once the hero is knocked back under it; its arrows
  // come down at a slant.
  std::vector<Vector2D> arrows = departures(level, 19, 420);
  int stopped = 0;
  for (const Vector2D& at : arrows) {
    if (at.y != 15.5f + DEMO_HEADROOM) continue;
    EXPECT_NEAR(at.x, 68.5f, 0.01f);
    ++stopped;
  }
  EXPECT_GE(stopped, 2);
  EXPECT_LT(hero(level)->energy, 4);

  LevelManager* again = startWell();
  placeHero(again, 56.0f);
  std::vector<Vector2D> thrown = departures(again, 19, 300);
  ASSERT_GE(thrown.size(), 1u);
  for (const Vector2D& at : thrown) EXPECT_GT(at.y, 15.0f + DEMO_HEADROOM);  // on the street, not in the air
  EXPECT_LT(hero(again)->energy, 4);
}

TEST_F(WellLevelGl, TheBouldersRollIntoTheDrain) {
  LevelManager* level = startWell();
  ASSERT_NE(level, nullptr);
  placeHero(level, 90.0f);

  int most = 0;
  std::vector<Vector2D> boulders = departures(level, 22, 1300, &most);
  ASSERT_GE(boulders.size(), 3u);
  for (const Vector2D& at : boulders) {
    EXPECT_GT(at.x, 81.5f);
    EXPECT_LT(at.x, 86.0f);
  }
  // Each is gone before the next comes.
  EXPECT_LE(most, 1);
}

TEST_F(WellLevelGl, ABlockThatFellIsStillGoneAfterTheLevelIsSavedAndResumed) {
  LevelManager* level = startWell();
  ASSERT_NE(level, nullptr);
  placeHero(level, 35.0f);
  FallingBlock* fallen = static_cast<FallingBlock*>(ofKind(level, 24)[0]);
  run(level, 120);
  ASSERT_FALSE(fallen->isVisible());
  ASSERT_TRUE(fallen->isWaitingToResurrect());
  std::ostringstream out;
  level->saveLevelState(out);

  LevelManager* copy = startWell();
  FallingBlock* block = static_cast<FallingBlock*>(ofKind(copy, 24)[0]);
  EXPECT_TRUE(block->isVisible());
  std::istringstream in(out.str());
  ASSERT_TRUE(copy->loadLevelState(in));
  EXPECT_FALSE(block->isVisible());
  EXPECT_TRUE(block->isWaitingToResurrect());
  EXPECT_EQ(block->getPosition(), fallen->getPosition());
  EXPECT_EQ(block->getResurrectionTimer(), fallen->getResurrectionTimer());
}
