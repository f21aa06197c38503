// The level screen around its level: the HUD it owns, the control help of
// the tutorial, and the game's reference to the level.
#include <gtest/gtest.h>

#include "GUI/Hud.h"
#include "Screens/LevelScreen.h"
#include "support/ScreenFixture.h"

namespace {

class LevelScreenTest : public ScreenFixture {};

}  // namespace

TEST_F(LevelScreenTest, TutorialShowsTheControlHelpOnceWhenTheLevelBecomesActive) {
  game->startLevel("tutorial", "first", 0);
  auto* level = find<LevelScreen>("LevelScreen");
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->getHud(), nullptr);
  EXPECT_EQ(level->getHud()->findItem("energyBar") != nullptr, true);
  frames(5);  // fading in: nothing yet
  EXPECT_EQ(stackNames(), std::vector<std::string>{"LevelScreen"});
  frames(10);
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"LevelScreen", "SlidshowScreen"}));
  top()->exitScreen();
  frames(20);
  game->showInGameMenu();
  frames(5);
  top()->exitScreen();
  frames(20);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"LevelScreen"});
}

TEST_F(LevelScreenTest, TheControlHelpClosesOnATapOrAButton) {
  game->startLevel("tutorial", "first", 0);
  frames(15);
  ASSERT_EQ(top()->name, "SlidshowScreen");
  // A tap while the help still fades in acts once it is shown.
  tap(480, 320);
  frames(40);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"LevelScreen"});
  game->showViewControls();
  frames(15);
  press(BUTTON_B);
  frames(20);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"LevelScreen"});
}
