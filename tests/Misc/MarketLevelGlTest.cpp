// The second level of the game flow, Market Lane, as the content scripts
// made it: it loads with every object it places, its flag cells all mean
// something, and it runs and draws.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Core/Environment.h"
#include "Core/Map.h"
#include "Core/ObjectRepository.h"
#include "Misc/TmxParser.h"
#include "Objects/Players/Player.h"
#include "support/DemoContent.h"
#include "support/GameArea.h"
#include "support/LevelFixture.h"

TEST(MarketLevelGl, LoadsWithItsObjects) {
  DemoContent content;
  ASSERT_TRUE(content.ok());
  GameArea area(960, 640);
  TmxParser parser(1.0f, 1.0f);
  ObjectRepository repository;
  Environment* env = nullptr;
  PropertyMap properties;
  ASSERT_TRUE(parser.loadLevel("levels/street_market.tmx", &repository, env, properties)) << parser.getError();

  std::map<int, int> kinds;
  for (int i = 0; i < repository.getCount(); ++i) ++kinds[repository.getObject(i)->getKind()];
  // Heroes, fake walls, the spring, the coins the walls show, tips, doors,
  // the guard, friends, the gate, the orb, tile regions, smashable objects;
  // the tour stops are kind 0.
  std::map<int, int> expected = {{1, 2},  {5, 4},  {6, 1},  {10, 2}, {11, 4}, {13, 2}, {14, 1},
                                 {15, 3}, {33, 1}, {34, 1}, {36, 2}, {37, 3}, {0, 6}};
  EXPECT_EQ(kinds, expected);

  const std::set<int> meanings{FLAG_FREE, FLAG_SOLID, FLAG_FIRM_GROUND};
  Map* map = env->getMap();
  for (int r = 0; r < map->getHeight(); ++r) {
    for (int c = 0; c < map->getWidth(); ++c) {
      ASSERT_TRUE(meanings.count(map->getFlags(c, r))) << c << "," << r;
      ASSERT_TRUE(meanings.count(map->getFlags2(c, r))) << c << "," << r;
    }
  }
  EXPECT_EQ(properties["music"], "audio/level2");
  delete env;
}

namespace {

class MarketLevelRunGl : public LevelFixture {};

}  // namespace

TEST_F(MarketLevelRunGl, RunsAndDrawsWithTheLaneBarred) {
  game->startLevel("street", "market", 0);
  LevelManager* level = game->levelManager;
  ASSERT_NE(level, nullptr);
  for (int i = 0; i < 90; ++i) {
    level->update(1.0f / 60.0f);
    level->draw();
  }
  Environment* env = level->getEnvironment();
  // The guard's cells (column 28, rows 14 to 16) and the gate's slot (56)
  // are solid now; the doors (41, 72) and the cracked walls (16, 35) as drawn.
  for (int column : {16, 28, 35, 41, 56, 72}) EXPECT_EQ(env->getFlags(column, 16), FLAG_SOLID) << column;
  EXPECT_EQ(env->getFlags(30, 16), FLAG_FREE);
  for (Player* hero : level->players) EXPECT_TRUE(hero->isOnGround());
}
