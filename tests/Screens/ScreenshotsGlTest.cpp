// Frames of the demo content compared with reviewed reference pictures
// (tests/screenshots; see compareWithReference to renew them).
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Core/LevelContext.h"
#include "Core/LevelManager.h"
#include "GUI/Hud.h"
#include "GUI/Menu.h"
#include "GUI/PopupMenu.h"
#include "Misc/Utilities.h"
#include "Objects/Players/Player.h"
#include "Screens/LevelScreen.h"
#include "Screens/MapScreen.h"
#include "support/DemoLevels.h"
#include "support/GameGlFixture.h"

namespace {

class ScreenshotsGl : public GameGlFixture {
 protected:
  // The first level of the demo game flow without its control help.
  LevelScreen* startFirstLevel() {
    seedRandom(1);
    game->startLevel("tutorial", "first", 0);
    auto* level = dynamic_cast<LevelScreen*>(ScreenManager::instance()->findScreen("LevelScreen"));
    if (level) level->showControlsOnStart = false;
    return level;
  }
};

}  // namespace

TEST_F(ScreenshotsGl, MainMenu) {
  ASSERT_TRUE(gl.ok());
  game->start();
  frames(20);
  EXPECT_EQ(compareWithReference("main_menu", frame()), "");
}

TEST_F(ScreenshotsGl, MapWithTheLevelPopupOfTheOpenStage) {
  ASSERT_TRUE(gl.ok());
  game->showMap(false);
  frames(20);
  EXPECT_EQ(compareWithReference("map", frame()), "");
  auto* map = dynamic_cast<MapScreen*>(ScreenManager::instance()->findScreen("MapScreen"));
  ASSERT_NE(map, nullptr);
  map->getMenu()->result = "tutorial";
  frames(2);
  ASSERT_TRUE(map->getLevelMenu()->isActive());
  EXPECT_EQ(compareWithReference("map_level_popup", frame()), "");
}

TEST_F(ScreenshotsGl, FirstLevelWithTheHudAndThePad) {
  ASSERT_TRUE(gl.ok());
  LevelScreen* level = startFirstLevel();
  ASSERT_NE(level, nullptr);
  level->getHud()->showPanelMessage("Find the way to the gate", 10.0f);
  frames(40);
  EXPECT_EQ(compareWithReference("level", frame()), "");
}

// The waterfall before the ledge pours into its creek, drops fall from
// under the ledge, birds fly over it and one sits on it.
TEST_F(ScreenshotsGl, FirstLevelAtTheWaterfallWithItsDecor) {
  ASSERT_TRUE(gl.ok());
  LevelScreen* level = startFirstLevel();
  ASSERT_NE(level, nullptr);
  frames(2);
  ASSERT_NE(game->levelManager, nullptr);
  Player* hero = game->levelManager->players[0];
  hero->setPosition(Vector2D(48.5f, 15.4f + DEMO_HEADROOM));
  frames(150);
  EXPECT_EQ(compareWithReference("level_decor", frame()), "");
}

TEST_F(ScreenshotsGl, LevelShopOverTheFirstLevel) {
  ASSERT_TRUE(gl.ok());
  LevelScreen* level = startFirstLevel();
  ASSERT_NE(level, nullptr);
  // 90 coins: more energy and the high jump are offered; the lives and the
  // skip cost too much, the heroes have their full energy and the level has
  // no tour.
  game->gameManager->addScore(80 - game->gameManager->getScore());
  game->levelManager->getContext()->setScore(10);
  frames(20);
  game->showLevelShop();
  frames(20);
  EXPECT_EQ(compareWithReference("level_shop", frame()), "");
}

TEST_F(ScreenshotsGl, LevelCompleteWithTheTimeAndTheCoins) {
  ASSERT_TRUE(gl.ok());
  game->gameManager->setCurrentLevel("tutorial", "first");
  game->showLevelComplete(340, 125);
  frames(20);
  EXPECT_EQ(compareWithReference("level_complete", frame()), "");
}

TEST_F(ScreenshotsGl, OptionsOverTheMainMenu) {
  ASSERT_TRUE(gl.ok());
  game->start();
  game->showOptions();
  frames(20);
  EXPECT_EQ(compareWithReference("options", frame()), "");
}

TEST_F(ScreenshotsGl, TheFirstSlideOfTheStory) {
  ASSERT_TRUE(gl.ok());
  game->showStory(false);
  frames(20);
  EXPECT_EQ(compareWithReference("story_slide", frame()), "");
}

TEST_F(ScreenshotsGl, TheTreasureGalleryOverTheMainMenuWithOneTreasureFound) {
  ASSERT_TRUE(gl.ok());
  game->start();
  game->gameManager->treasureFound("golden_key", {45.0f, 2, 0});
  game->saveGameState(false);
  frames(20);
  game->showTreasures();
  frames(20);
  EXPECT_EQ(compareWithReference("treasures", frame()), "");
}
