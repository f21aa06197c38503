// The world objects of the first level of the demo game, played: the golden
// key on the ledge, the teleport beyond the embers, the lever that brings
// the silver mask, and the exit that the key opens.
#include <gtest/gtest.h>

#include <fstream>

#include "Core/GameManager.h"
#include "Core/LevelContext.h"
#include "Objects/Others/Key.h"
#include "Objects/Others/RegionCheck.h"
#include "Objects/Others/ScoreObject.h"
#include "Objects/Others/Switch.h"
#include "Objects/Others/Treasure.h"
#include "support/DemoLevels.h"
#include "support/LevelFixture.h"

namespace {

const float STEP = 1.0f / 60.0f;

class DemoLevelObjectsGl : public LevelFixture {
 public:
  LevelManager* level = nullptr;
  Player* hero() const { return level->controlledHero(); }
  int count(const std::string& key) const { return level->getContext()->getKeyRegistry().count(key); }
  // The hero put on the ground at x (its feet at the top of the content
  // script's row), with frames for the objects around it to wake.
  void placeHero(float x, float feet) {
    hero()->setPosition(Vector2D(x, feet + DEMO_HEADROOM - 1.5f));
    hero()->setVelocity(Vector2D(0, 0));
    run(level, 10);
  }
  void walk(int button, float x) {
    press(button, true);
    for (int i = 0; i < 600; ++i) {
      float at = hero()->getPosition().x;
      if (button == BUTTON_RIGHT ? at >= x : at <= x) break;
      level->update(STEP);
    }
    press(button, false);
    run(level, 30);
  }
  void tap(int button) {
    press(button, true);
    level->update(STEP);
    press(button, false);
    run(level, 10);
  }
  template <class T>
  T* first(int kind) const {
    ObjectRepository* repository = level->getRepository();
    for (int i = 0; i < repository->getCount(); ++i) {
      if (repository->getObject(i)->isKind(kind)) return static_cast<T*>(repository->getObject(i));
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(DemoLevelObjectsGl, TheKeyOnTheLedgeOpensTheGateAfterTheTeleportAndTheLever) {
  game->startLevel("tutorial", "first", 0);
  level = game->levelManager;
  ASSERT_NE(level, nullptr);
  ASSERT_NE(hero(), nullptr);
  int regions = 0;
  ObjectRepository* repository = level->getRepository();
  for (int i = 0; i < repository->getCount(); ++i) regions += repository->getObject(i)->isKind(35);
  EXPECT_EQ(regions, 4);  // check point, save point, teleport, exit

  // On the ledge (its top at row 9), walking right: the golden key.
  placeHero(52.0f, 9.0f);
  walk(BUTTON_RIGHT, 56.5f);
  EXPECT_EQ(count("gate_key"), 1);

  // The sign at the ledge's end: X sends the hero to the foot of the slide.
  tap(BUTTON_X);
  run(level, 120);
  EXPECT_NEAR(hero()->getPosition().x, 78.0f, 0.5f);

  // Back at the lever past the crate: a swing brings the silver mask.
  Treasure* mask = first<Treasure>(12);
  ASSERT_NE(mask, nullptr);
  EXPECT_FALSE(mask->isVisible());
  placeHero(76.5f, 17.0f);
  tap(BUTTON_B);
  Switch* lever = first<Switch>(32);
  ASSERT_NE(lever, nullptr);
  EXPECT_TRUE(lever->isOn());
  EXPECT_TRUE(mask->isVisible());

  // On the low wall: the find.
  placeHero(71.0f, 14.0f);
  EXPECT_TRUE(mask->isFound());
  EXPECT_TRUE(game->gameManager->isAchieved("silver_mask"));

  // At the gate the key opens it and X ends the level.
  placeHero(116.5f, 17.0f);
  tap(BUTTON_X);
  EXPECT_TRUE(ScreenManager::instance()->hasScreen("LevelCompleteScreen"));
}

TEST_F(DemoLevelObjectsGl, TheSavePointKeepsTheKeyAndTheCoinsForAResumedLevel) {
  game->startLevel("tutorial", "first", 0);
  level = game->levelManager;
  ASSERT_NE(level, nullptr);
  // The row of coins on the way, then the key on the ledge.
  placeHero(6.0f, 17.0f);
  walk(BUTTON_RIGHT, 13.5f);
  EXPECT_EQ(level->getScore(), 50);
  placeHero(52.0f, 9.0f);
  walk(BUTTON_RIGHT, 55.5f);
  ASSERT_EQ(count("gate_key"), 1);

  // X at the save point writes the game and the level, the hero where it stands.
  placeHero(67.0f, 17.0f);
  tap(BUTTON_X);
  std::ifstream saved(documentFile("level.sav.dat"), std::ios::binary);
  ASSERT_TRUE(saved.good());

  // The level resumed from its file: the key in hand, the key and the coins
  // taken, the hero at the save point.
  ScreenManager::instance()->removeAll();
  game->startLevel("tutorial", "first", 2);
  level = game->levelManager;
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(count("gate_key"), 1);
  EXPECT_FALSE(first<Key>(10)->isVisible());
  int hidden = 0;
  ObjectRepository* repository = level->getRepository();
  for (int i = 0; i < repository->getCount(); ++i) {
    GameObject* object = repository->getObject(i);
    if (object->isKind(4) && object->getPosition().x < 13.0f) hidden += !object->isVisible();
  }
  EXPECT_EQ(hidden, 5);
  EXPECT_NEAR(hero()->getPosition().x, 67.0f, 0.5f);
}
