// The enemies of the demo levels as the content scripts placed them, played
// through the game as the map starts a level.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "Core/LevelManager.h"
#include "Core/ObjectRepository.h"
#include "Objects/Enemies/WalkingEnemy.h"
#include "support/DemoLevels.h"
#include "support/LevelFixture.h"

namespace {

std::vector<GameObject*> ofKind(LevelManager* level, int kind) {
  std::vector<GameObject*> found;
  ObjectRepository* objects = level->getRepository();
  for (int i = 0; i < objects->getCount(); ++i) {
    if (objects->getObject(i)->isKind(kind)) found.push_back(objects->getObject(i));
  }
  return found;
}

}  // namespace

class DemoEnemiesGl : public LevelFixture {};

TEST_F(DemoEnemiesGl, TheFirstLevelsScarabsPatrolTheirStretches) {
  game->startLevel("tutorial", "first", 0);
  LevelManager* level = game->levelManager;
  ASSERT_NE(level, nullptr);
  std::vector<GameObject*> scarabs = ofKind(level, 8);
  ASSERT_EQ(scarabs.size(), 2u);
  // Updated here, as the level would once the camera came near; the heroes
  // stay at the start, far from both.
  float left[2] = {1e9f, 1e9f};
  float right[2] = {-1e9f, -1e9f};
  for (int frame = 0; frame < 1800; ++frame) {
    for (size_t i = 0; i < scarabs.size(); ++i) {
      scarabs[i]->update(1.0f / 60.0f, level->getContext());
      left[i] = std::min(left[i], scarabs[i]->getPosition().x);
      right[i] = std::max(right[i], scarabs[i]->getPosition().x);
    }
  }
  for (size_t i = 0; i < scarabs.size(); ++i) {
    WalkingEnemy* scarab = static_cast<WalkingEnemy*>(scarabs[i]);
    SCOPED_TRACE(i);
    EXPECT_TRUE(scarab->isUsable());
    EXPECT_TRUE(scarab->isOnGround());
    EXPECT_EQ(scarab->getPosition().y, 16.0f + DEMO_HEADROOM);  // on the grass of row 17
    EXPECT_GT(right[i] - left[i], 5.0f);        // it walked to and fro
  }
  // The first behind the brick wall (100, 101), up to the map's end.
  EXPECT_GT(left[0], 101.0f);
  EXPECT_LT(right[0], 120.0f);
  // The second between the slide (80 to 84) and the brick wall.
  EXPECT_GT(left[1], 85.0f);
  EXPECT_LT(right[1], 100.0f);
  EXPECT_EQ(static_cast<WalkingEnemy*>(scarabs[1])->getAttackSequence(), 1);

  // Saved and restored with the level.
  std::ostringstream out;
  level->saveLevelState(out);
  game->startLevel("tutorial", "first", 0);
  LevelManager* copy = game->levelManager;
  std::istringstream in(out.str());
  EXPECT_TRUE(copy->loadLevelState(in));
  std::vector<GameObject*> restored = ofKind(copy, 8);
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_EQ(restored[0]->getPosition(), scarabs[0]->getPosition());
  EXPECT_EQ(restored[1]->getPosition(), scarabs[1]->getPosition());
}

TEST_F(DemoEnemiesGl, TheBridgeOfLampsHoldsEveryKindOfCreatureAndTrap) {
  game->startLevel("street", "bridge", 0);
  LevelManager* level = game->levelManager;
  ASSERT_NE(level, nullptr);
  const struct {
    int kind;
    size_t count;
  } kinds[] = {{8, 1}, {26, 2}, {29, 1}, {28, 2}, {30, 2}, {27, 2}};
  std::vector<GameObject*> enemies;
  for (const auto& k : kinds) {
    std::vector<GameObject*> found = ofKind(level, k.kind);
    EXPECT_EQ(found.size(), k.count) << k.kind;
    for (GameObject* e : found) {
      EXPECT_TRUE(e->isActive()) << k.kind;  // none of them left out
      enemies.push_back(e);
    }
  }
  // Ten seconds of their lives (the heroes stay at the start, far away).
  for (int frame = 0; frame < 600; ++frame) {
    for (GameObject* e : enemies) {
      if (e->isActive()) e->update(1.0f / 60.0f, level->getContext());
    }
  }
  for (GameObject* e : enemies) {
    EXPECT_TRUE(std::isfinite(e->getPosition().x) && std::isfinite(e->getPosition().y)) << e->getKind();
  }
  // The scarab patrols before the bridge; the sleeping bat is hidden.
  WalkingEnemy* scarab = static_cast<WalkingEnemy*>(ofKind(level, 8)[0]);
  EXPECT_TRUE(scarab->isOnGround());
  EXPECT_EQ(scarab->getPosition().y, 16.0f + DEMO_HEADROOM);
  EXPECT_LT(scarab->getPosition().x, 34.0f);
  EXPECT_FALSE(ofKind(level, 26)[1]->isVisible());

  // Saved and restored with the level.
  std::ostringstream out;
  level->saveLevelState(out);
  game->startLevel("street", "bridge", 0);
  LevelManager* copy = game->levelManager;
  std::istringstream in(out.str());
  EXPECT_TRUE(copy->loadLevelState(in));
  std::ostringstream again;
  copy->saveLevelState(again);
  EXPECT_EQ(again.str(), out.str());
}
