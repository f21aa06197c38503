// The hazards of the demo levels, as the content scripts made them: a hero
// put where the game puts one (where it starts, at a check point or a save
// point after a lost life or a resumed game, at a teleport's destination)
// is not hurt there by the level's cells, and every cell that hurts or
// kills is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Environment.h"
#include "Core/Map.h"
#include "Objects/Enemy.h"
#include "Objects/ObjectKind.h"
#include "Objects/Others/MagicCheck.h"
#include "Objects/Others/RegionCheck.h"
#include "Objects/Others/TilesRegionCheck.h"
#include "support/LevelFixture.h"
#include "support/PlayThrough.h"

namespace {

struct Place {
  std::string what;
  Vector2D at;
};

// The places a hero is put in a level: the heroes' starts and the
// destinations of its check points, save points and teleports.
std::vector<Place> heroPlaces(LevelManager* level) {
  std::vector<Place> places;
  for (Player* hero : level->players) places.push_back({"a start", hero->getCheckPoint()});
  ObjectRepository* objects = level->getRepository();
  for (int i = 0; i < objects->getCount(); ++i) {
    GameObject* object = objects->getObject(i);
    const PropertyMap* properties = nullptr;
    if (object->isKind(KIND_REGION_CHECK)) properties = &static_cast<RegionCheck*>(object)->getProperties();
    if (object->isKind(KIND_MAGIC_CHECK)) properties = static_cast<MagicCheck*>(object)->getProperties();
    if (object->isKind(KIND_TILES_REGION_CHECK)) properties = static_cast<TilesRegionCheck*>(object)->getProperties();
    if (!properties) continue;
    std::string name = propertyOr(*properties, "name", "");
    if (name != "checkPoint" && name != "savePoint" && name != "teleport") continue;
    places.push_back({name, LevelManager::parseDestination(propertyOr(*properties, "destination", ""))});
  }
  return places;
}

class DemoLevelHazardsGl : public LevelFixture {};

}  // namespace

// Three seconds where the game put it, as long as a player takes to see
// where the hero came back, without a key: no energy and no life lost to
// the cells. (The enemies, which a player sees coming, are held still.) The
// save point of the first level lay on its embers, hidden by the hero
// standing there, so a resumed game lost its lives with nothing to see.
TEST_F(DemoLevelHazardsGl, AHeroPutWhereTheGamePutsOneIsNotHurtByTheCellsThere) {
  for (const PlayLevel& demo : demoPlayLevels()) {
    game->startLevel(demo.stage, demo.level, 0);
    LevelManager* level = game->levelManager;
    ASSERT_NE(level, nullptr) << demo.id();
    ObjectRepository* objects = level->getRepository();
    for (int i = 0; i < objects->getCount(); ++i) {
      if (dynamic_cast<Enemy*>(objects->getObject(i))) objects->getObject(i)->setActive(false);
    }
    std::vector<Place> places = heroPlaces(level);
    EXPECT_GE(places.size(), 2u) << demo.id();
    // The first level: the two starts, the check point, the save point and the teleport.
    if (demo.id() == "tutorial.first") {
      EXPECT_EQ(places.size(), 5u);
    }
    for (const Place& place : places) {
      SCOPED_TRACE(demo.id() + ", " + place.what + " at " + std::to_string(place.at.x) + "," +
                   std::to_string(place.at.y));
      Player* hero = level->controlledHero();
      ASSERT_NE(hero, nullptr);
      hero->setCheckPoint(place.at);
      hero->respawn();
      int energy = hero->energy;
      int lives = level->getContext()->getLives();
      run(level, 180);
      EXPECT_EQ(hero->energy, energy);
      EXPECT_EQ(level->getContext()->getLives(), lives);
      EXPECT_TRUE(hero->isOnGround());
    }
  }
}

// A cell that hurts or kills shows a tile: a player can see what hurts.
TEST_F(DemoLevelHazardsGl, EveryCellThatHurtsIsDrawn) {
  for (const PlayLevel& demo : demoPlayLevels()) {
    game->startLevel(demo.stage, demo.level, 0);
    ASSERT_NE(game->levelManager, nullptr) << demo.id();
    Map* map = game->levelManager->getEnvironment()->getMap();
    int hazards = 0;
    for (int r = 0; r < map->getHeight(); ++r) {
      for (int c = 0; c < map->getWidth(); ++c) {
        int flag = map->getFlags(c, r);
        if (flag != FLAG_HURTING && flag != FLAG_DEADLY) continue;
        ++hazards;
        EXPECT_GE(map->getTile(c, r), 0) << demo.id() << " cell " << c << "," << r;
      }
    }
    if (demo.id() == "tutorial.first") {
      EXPECT_GT(hazards, 0);  // the pit of spikes and the embers
    }
  }
}
