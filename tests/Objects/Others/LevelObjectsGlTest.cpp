// The world objects inside a running level: made by the factory from the
// level file, acting through the level's frame and events, and carried
// through the level state stream into a fresh copy of the level.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Core/GameManager.h"
#include "Objects/Others/Key.h"
#include "Objects/Others/RegionCheck.h"
#include "Objects/Others/ScoreObject.h"
#include "Objects/Others/Switch.h"
#include "Objects/Others/Treasure.h"
#include "Screens/TreasuresScreen.h"
#include "support/LevelFixture.h"

namespace {

const float STEP = 1.0f / 60.0f;

// One TMX object: its rectangle in tiles and its own properties.
struct Placed {
  float x, y, width, height;
  PropertyMap properties;
};

std::string objectGroup(const std::string& type, const std::vector<Placed>& objects) {
  std::string text = "<objectgroup><properties><property name=\"type\" value=\"" + type +
                     "\"/></properties>\n";
  for (const Placed& o : objects) {
    text += "<object x=\"" + std::to_string(static_cast<int>(o.x * 32)) + "\" y=\"" +
            std::to_string(static_cast<int>(o.y * 32)) + "\" width=\"" +
            std::to_string(static_cast<int>(o.width * 32)) + "\" height=\"" +
            std::to_string(static_cast<int>(o.height * 32)) + "\"><properties>";
    for (const auto& p : o.properties) {
      text += "<property name=\"" + p.first + "\" value=\"" + p.second + "\"/>";
    }
    text += "</properties></object>\n";
  }
  return text + "</objectgroup>\n";
}

class LevelObjectsGl : public LevelFixture {
 public:
  // The heroes (three tiles high, placed by their centre) with their feet
  // on the ground, row 11.
  static LevelSpec heroesOnTheGround() {
    LevelSpec spec;
    spec.heroes = {{"fighter", true, 2, 9}, {"magician", false, 4, 9}};
    return spec;
  }
  template <class T>
  std::vector<T*> objectsOfKind(LevelManager* level, int kind) {
    std::vector<T*> found;
    ObjectRepository* repository = level->getRepository();
    for (int i = 0; i < repository->getCount(); ++i) {
      if (repository->getObject(i)->isKind(kind)) found.push_back(static_cast<T*>(repository->getObject(i)));
    }
    return found;
  }
  // The controlled hero walks right (or left) until its x passes the mark.
  void walkTo(LevelManager* level, float x) {
    Player* hero = level->controlledHero();
    int button = hero->getPosition().x < x ? BUTTON_RIGHT : BUTTON_LEFT;
    press(button, true);
    for (int i = 0; i < 600; ++i) {
      float at = hero->getPosition().x;
      if (button == BUTTON_RIGHT ? at >= x : at <= x) break;
      level->update(STEP);
    }
    press(button, false);
    for (int i = 0; i < 60 && !hero->isOnGround(); ++i) level->update(STEP);
  }
  // One frame with X freshly pressed.
  void act(LevelManager* level) {
    press(BUTTON_X, true);
    level->update(STEP);
    press(BUTTON_X, false);
    level->update(STEP);
  }
};

}  // namespace

TEST_F(LevelObjectsGl, TheHeroReachesACheckPointAndTheExitThroughRegions) {
  LevelSpec spec = heroesOnTheGround();
  // Regions stand on the ground (row 11): a check point at columns 10-11,
  // a locked exit at 20-22 that opens with "gem", which the level starts with.
  spec.objectGroups = objectGroup("region", {
      {10, 8, 2, 3, {{"name", "checkPoint"}, {"destination", "1,1"}}},
      {20, 8, 3, 3, {{"name", "levelComplete"}, {"key", "gem"}, {"image", "objects/exit_sign.png"}}},
  });
  LevelManager* level = start(spec);
  ASSERT_NE(level, nullptr);
  std::vector<RegionCheck*> regions = objectsOfKind<RegionCheck>(level, 35);
  ASSERT_EQ(regions.size(), 2u);
  Player* hero = level->controlledHero();

  // Through the check point: the hero now comes back at its centre, in whole tiles.
  walkTo(level, 11.0f);
  EXPECT_EQ(hero->getCheckPoint(), Vector2D(11, 9));

  // At the locked exit X does nothing; with the gem it ends the level.
  walkTo(level, 21.5f);
  act(level);
  EXPECT_FALSE(ScreenManager::instance()->hasScreen("LevelCompleteScreen"));
  EXPECT_FALSE(regions[1]->isUnlocked());

  // The state stream carries the open region into a fresh copy of the level.
  level->getContext()->addKeys("gem");
  level->update(STEP);
  ASSERT_TRUE(regions[1]->isUnlocked());
  std::ostringstream saved;
  level->saveLevelState(saved);
  act(level);
  EXPECT_TRUE(ScreenManager::instance()->hasScreen("LevelCompleteScreen"));

  ScreenManager::instance()->removeAll();
  LevelManager* fresh = start(spec);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(objectsOfKind<RegionCheck>(fresh, 35)[1]->isUnlocked());
  std::istringstream in(saved.str());
  ASSERT_TRUE(fresh->loadLevelState(in));
  EXPECT_TRUE(objectsOfKind<RegionCheck>(fresh, 35)[1]->isUnlocked());
}

TEST_F(LevelObjectsGl, CoinsTakenInAPlayStayTakenInTheNextAndKeysOpenTheWay) {
  LevelSpec spec = heroesOnTheGround();
  PropertyMap coin{{"image", "objects/coin.png"}, {"valueImage", "objects/coin_value.png"}, {"value", "10"}};
  spec.objectGroups =
      objectGroup("score", {{5, 9, 1, 1, coin}, {6, 9, 1, 1, coin}, {7, 9, 1, 1, coin}}) +
      objectGroup("key", {{12, 9, 1, 1, {{"image", "objects/key_gold.png"}, {"key", "gem"}}}}) +
      objectGroup("region", {{20, 8, 3, 3, {{"name", "levelComplete"}, {"key", "gem"}}}});
  LevelManager* level = start(spec);
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(objectsOfKind<ScoreObject>(level, 4).size(), 3u);
  ASSERT_EQ(objectsOfKind<Key>(level, 10).size(), 1u);

  // Over the coins and the key to the exit, which the key opens.
  walkTo(level, 21.5f);
  EXPECT_EQ(level->getScore(), 30);
  EXPECT_EQ(level->getContext()->getKeyRegistry().count("gem"), 1);
  act(level);
  ASSERT_TRUE(ScreenManager::instance()->hasScreen("LevelCompleteScreen"));
  EXPECT_EQ(game->gameManager->collectedItems[level->levelFile].size(), 3u);

  // The next play: the coins are gone before the first frame, the key is back.
  ScreenManager::instance()->removeAll();
  LevelManager* next = start(spec);
  ASSERT_NE(next, nullptr);
  for (ScoreObject* c : objectsOfKind<ScoreObject>(next, 4)) {
    EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(c->isActive());
  }
  EXPECT_TRUE(objectsOfKind<Key>(next, 10)[0]->isVisible());
  walkTo(next, 21.5f);
  EXPECT_EQ(next->getScore(), 0);
}

TEST_F(LevelObjectsGl, TheSwordPullsALeverThatBringsATreasureWhoseFindOpensTheGallery) {
  LevelSpec spec = heroesOnTheGround();
  spec.objectGroups =
      objectGroup("switch", {{2, 9.5f, 1, 1, {{"image", "objects/lever.png"}, {"key", "lever"},
                                               {"sound", "audio/switch"}}}}) +
      objectGroup("treasure", {{8, 9, 1, 1, {{"image", "objects/silver_mask.png"}, {"treasure", "silver_mask"},
                                              {"enabledKey", "lever"}}}});
  LevelManager* level = start(spec);
  ASSERT_NE(level, nullptr);
  Switch* lever = objectsOfKind<Switch>(level, 32)[0];
  Treasure* treasure = objectsOfKind<Treasure>(level, 12)[0];
  EXPECT_FALSE(treasure->isVisible());

  // A tap of B: the swing pulls the lever the hero stands at.
  press(BUTTON_B, true);
  level->update(STEP);
  press(BUTTON_B, false);
  run(level, 10);
  EXPECT_TRUE(lever->isOn());
  EXPECT_TRUE(treasure->isVisible());
  EXPECT_EQ(level->getContext()->getKeyRegistry().count("lever"), 0);  // the treasure used it

  // The find: the game's progress knows it, the gallery lies over the level.
  walkTo(level, 8.5f);
  EXPECT_TRUE(treasure->isFound());
  EXPECT_TRUE(game->gameManager->isAchieved("silver_mask"));
  auto* gallery = dynamic_cast<TreasuresScreen*>(ScreenManager::instance()->findScreen("TreasureScreen"));
  ASSERT_NE(gallery, nullptr);
  EXPECT_TRUE(gallery->isPopup);
  EXPECT_EQ(gallery->treasureName, "silver_mask");
  EXPECT_TRUE(ScreenManager::instance()->hasScreen("LevelScreen"));

  // Both come back from the level state stream as they were.
  std::ostringstream saved;
  level->saveLevelState(saved);
  ScreenManager::instance()->removeAll();
  LevelManager* fresh = start(spec);
  ASSERT_NE(fresh, nullptr);
  std::istringstream in(saved.str());
  ASSERT_TRUE(fresh->loadLevelState(in));
  EXPECT_TRUE(objectsOfKind<Switch>(fresh, 32)[0]->isOn());
  Treasure* again = objectsOfKind<Treasure>(fresh, 12)[0];
  EXPECT_TRUE(again->isFound());
  run(fresh, 5);
  EXPECT_FALSE(again->isVisible());
  EXPECT_EQ(ScreenManager::instance()->findScreen("TreasureScreen"), nullptr);
}

TEST_F(LevelObjectsGl, ATreasureAtTheHeroesStartOpensItsGalleryOverTheLevel) {
  // Found in the first frame after the level's screen is on the stack, not
  // in the settling frame before it, so the gallery is not closed at once.
  LevelSpec spec = heroesOnTheGround();
  spec.objectGroups = objectGroup(
      "treasure", {{2, 9, 1, 1, {{"image", "objects/silver_mask.png"}, {"treasure", "silver_mask"}}}});
  LevelManager* level = start(spec, 0, false);
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(objectsOfKind<Treasure>(level, 12)[0]->isFound());
  level->update(STEP);
  EXPECT_TRUE(objectsOfKind<Treasure>(level, 12)[0]->isFound());
  const auto& screens = ScreenManager::instance()->getScreens();
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(screens.back()->name, "TreasureScreen");
  EXPECT_EQ(screens.back()->state, TransitionOn);
}
