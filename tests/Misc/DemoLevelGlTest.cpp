/*
 * Loads one level and its skyline from the content folder with TmxParser and checks what the
 * parser hands back. The GL context and the resource paths are set up first, because loading the
 * tile pictures relies on both. The level's flag cells are checked first, then the heroes against
 * those cells, and last the skyline that the level's properties name.
 */
#include <gtest/gtest.h>

#include <set>

#include "Core/Environment.h"
#include "Core/Map.h"
#include "Core/ObjectRepository.h"
#include "Graphics/Tileset.h"
#include "Misc/TmxParser.h"
#include "Objects/Players/Player.h"
#include "Shell/ResourcePaths.h"
#include "support/GameArea.h"
#include "support/TestGlContext.h"

// The first level of the game flow, as the content scripts made it, with its pictures.
TEST(DemoLevelGl, TheFirstLevelAndItsSkylineLoad) {
  TestGlContext gl;
  ASSERT_TRUE(gl.ok());
  GameArea area(960, 640);
  ResourcePaths* paths = ResourcePaths::instance();
  // ResourcePaths is one shared instance, so the old values are kept for the last lines to put
  // back.
  std::string oldBundle = paths->getBundlePath();
  bool oldHiRes = paths->isHiRes();
  paths->setBundlePath(QUARVL_SOURCE_DIR "/content");
  paths->setHiRes(true);

  TmxParser parser(1.0f, 1.0f);
  ObjectRepository repository;
  Environment* env = nullptr;
  PropertyMap properties;
  ASSERT_TRUE(parser.loadLevel("levels/tutorial_first.tmx", &repository, env, properties))
      << parser.getError();
  EXPECT_EQ(env->getLayerIndex(), 0);
  ASSERT_NE(env->getTileset(), nullptr);
  EXPECT_EQ(env->getTileset()->getTileCount(), 64);

  // Every flag cell means something: a free cell painted as "no flag tile"
  // would be an invisible platform.
  const std::set<int> meanings{FLAG_FREE,   FLAG_SOLID,   FLAG_LADDER,       FLAG_LADDER_TOP,
                               FLAG_FIRM_GROUND, FLAG_DEADLY, FLAG_HURTING, FLAG_SLIDE_RIGHT};
  Map* map = env->getMap();
  for (int r = 0; r < map->getHeight(); ++r) {
    for (int c = 0; c < map->getWidth(); ++c) {
      ASSERT_TRUE(meanings.count(map->getFlags(c, r))) << c << "," << r << ": " << map->getFlags(c, r);
      ASSERT_TRUE(meanings.count(map->getFlags2(c, r))) << c << "," << r;
    }
  }

  int fighters = 0;
  int magicians = 0;
  int controlled = 0;
  for (int i = 0; i < repository.getCount(); ++i) {
    GameObject* object = repository.getObject(i);
    // The cast below is unchecked, so this test of the kind is what makes it valid.
    if (!object->isKind(1)) continue;
    Player* hero = static_cast<Player*>(object);
    fighters += hero->isFighter();
    magicians += hero->isMagician();
    controlled += !hero->isSwitchedOut();
    // Heroes (three tiles high, placed by their centre) stand on the ground.
    int column = static_cast<int>(hero->getPosition().x);
    // Rows count downwards. A centre at y 10.5 gives row 12: the hero covers rows 9 to 11, so row
    // 11 must be free and row 12 solid.
    int feet = static_cast<int>(hero->getPosition().y + 1.5f);
    EXPECT_EQ(map->getFlags(column, feet - 1), FLAG_FREE);
    EXPECT_EQ(map->getFlags(column, feet), FLAG_SOLID);
  }
  EXPECT_EQ(fighters, 1);
  EXPECT_EQ(magicians, 1);
  EXPECT_EQ(controlled, 1);

  // Checked before the lookup below, since operator[] would quietly add an empty value for a
  // missing name.
  ASSERT_EQ(properties.count("skyline"), 1u);
  Environment* sky = nullptr;
  EXPECT_TRUE(parser.loadEnvironment(properties["skyline"], sky)) << parser.getError();
  // Both environments came from the parser through a pointer, and the test has to delete them.
  delete sky;
  delete env;
  paths->setBundlePath(oldBundle);
  paths->setHiRes(oldHiRes);
}
