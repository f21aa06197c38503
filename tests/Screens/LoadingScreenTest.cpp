// The loading screens wait for the screens they replace to be gone, then
// take their one step, once.
#include <gtest/gtest.h>

#include <functional>

#include "Core/GameManager.h"
#include "Screens/LevelLoadingScreen.h"
#include "Screens/LevelScreen.h"
#include "support/RecordingScreen.h"
#include "support/ScreenFixture.h"

namespace {

class LoadingScreenTest : public ScreenFixture {
 protected:
  int count(const std::string& event) const {
    int n = 0;
    for (const auto& e : Analytics::instance()->getEvents()) n += e.name == event ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(LoadingScreenTest, StepRunsOnceInTheFirstFrameWithTheStackDownToTheLoadingScreen) {
  struct Case {
    std::function<void()> show;
    const char* loading;
    const char* next;
    const char* event;  // recorded once by the step
  } cases[] = {
      {[&] { game->showMainMenuLoading(); }, "MainMenuLoadingScreen", "MenuScreen", "goToMainMenu"},
      {[&] { game->showMapLoading(true); }, "MapLoadingScreen", "MapScreen", nullptr},
      {[&] { game->showLevelLoading("tutorial", "first", 0); }, "LevelLoadingScreen", "LevelScreen",
       "tutorial - first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loading);
    ScreenManager::instance()->removeAll();
    Analytics::instance()->clear();
    game->pushScreen(new RecordingScreen("Old"));
    game->pushScreen(new RecordingScreen("Popup", true));
    frames(5);
    c.show();
    int stepFrame = -1;
    for (int frame = 0; frame < 60; ++frame) {
      frames(1);
      bool next = ScreenManager::instance()->hasScreen(c.next);
      if (next && stepFrame < 0) {
        stepFrame = frame;
        // The old screens had gone before the step ran.
        EXPECT_FALSE(ScreenManager::instance()->hasScreen("Old"));
        EXPECT_FALSE(ScreenManager::instance()->hasScreen("Popup"));
      }
    }
    EXPECT_GE(stepFrame, 10);  // the old screens fade out over 0.2 s
    // Only the next screen is left (with the tutorial's control help over a level).
    ASSERT_FALSE(stackNames().empty());
    EXPECT_EQ(stackNames()[0], c.next);
    EXPECT_LE(stackNames().size(), 2u);
    if (c.event) {
      EXPECT_EQ(count(c.event), 1);
    }
  }
}

TEST_F(LoadingScreenTest, LevelLoadingScreenStartsItsLevelInItsMode) {
  game->showLevelLoading("tutorial", "first", 2);
  frames(20);
  auto* level = find<LevelScreen>("LevelScreen");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(game->gameManager->getCurrentStageName(), "tutorial");
  EXPECT_EQ(game->gameManager->getCurrentLevelName(), "first");
  EXPECT_EQ(level->levelManager, game->levelManager);
}
