// The menu screen's commands on the demo menus: what each one asks of the
// game, whether the menu screen closes and whether the result is cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GUI/Menu.h"
#include "Screens/LevelScreen.h"
#include "Screens/MenuScreen.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedPlatform.h"

namespace {

// Puts commands into menu screens the way a chosen button would and checks what the game does with
// them. The table test builds a scene, writes the command into the menu's result, runs one frame
// and compares the screen stack before and after, along with the screen's state and the result.
// The other tests come in through buttons, a tap, a change of focus and the system version.
class MenuScreenTest : public ScreenFixture {
 protected:
  // The screens the command added, by name, in stack order.
  std::vector<std::string> added(const std::vector<std::string>& before) {
    std::vector<std::string> after = stackNames();
    std::vector<std::string> extra;
    // Length of the start both stacks share; what follows it counts as added. Names are compared
    // by position, so {"MenuScreen"} becoming {"MenuScreen", "MenuScreen"} gives one added
    // "MenuScreen", which a search by name would miss.
    size_t common = 0;
    while (common < before.size() && common < after.size() && before[common] == after[common]) ++common;
    extra.assign(after.begin() + static_cast<long>(common), after.end());
    return extra;
  }
};

}  // namespace

TEST_F(MenuScreenTest, EveryCommandReachesTheGame) {
  std::function<void()> mainMenu = [&] { game->showMainMenu(); };
  std::function<void()> inGame = [&] {
    game->startLevel("tutorial", "first", 0);
    game->showInGameMenu();
  };
  std::function<void()> onMap = [&] {
    game->showMap(false);
    game->showInGameMenu();
  };
  std::function<void()> resetQuestion = [&] {
    game->showMainMenu();
    game->showResetProgressMenu();
  };
  std::function<void()> gameOver = [&] {
    game->startLevel("tutorial", "first", 0);
    game->showGameOver();
  };
  // The scene is a pointer so that the trace below can tell by address which one a case uses.
  // exits means the screen has left Active after one frame, not that it is already gone.
  struct Case {
    const char* command;
    std::function<void()>* scene;
    std::vector<std::string> added;
    bool exits;
    bool cleared;
  } cases[] = {
      // The map's menu takes the input, which clears every other menu's result.
      {"play", &mainMenu, {"MapScreen"}, true, true},
      {"replay", &inGame, {"MapScreen"}, true, true},
      {"options", &mainMenu, {"OptionsScreen"}, false, true},
      {"viewControls", &mainMenu, {"SlidshowScreen"}, false, true},  // the main menu stays
      {"viewControls", &inGame, {"SlidshowScreen"}, true, true},
      {"viewControls", &gameOver, {"SlidshowScreen"}, false, true},
      {"facebook", &mainMenu, {}, false, true},
      {"twitter", &mainMenu, {}, false, true},
      {"onlineHelp", &mainMenu, {}, false, true},
      {"backToMap", &inGame, {"MapLoadingScreen"}, true, true},
      {"backToMap", &onMap, {}, true, true},  // the map is already there
      {"backToMainMenu", &inGame, {"MainMenuLoadingScreen"}, true, false},
      {"showResetProgress", &mainMenu, {"MenuScreen"}, false, true},
      {"resetProgress", &resetQuestion, {"MainMenuLoadingScreen"}, true, true},
      {"treasures", &mainMenu, {"TreasureScreen"}, false, true},
      {"gamecenter", &mainMenu, {}, false, true},
      {"credits", &mainMenu, {"SlidshowScreen"}, false, true},
      {"story", &mainMenu, {"StoryScreen"}, true, true},  // a full screen: the menu goes
      {"levelShop", &gameOver, {"ShopScreen"}, false, true},
      {"#EXIT", &mainMenu, {}, false, true},
      {"#EXIT", &inGame, {}, true, true},
      {"#EXIT", &gameOver, {}, false, true},  // game over stays until a choice is made
      {"somethingElse", &mainMenu, {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " in " +
                 (c.scene == &mainMenu ? "main menu" : c.scene == &inGame ? "in-game menu" :
                  c.scene == &onMap ? "menu on the map" : c.scene == &gameOver ? "game over" :
                  "reset question"));
    ScreenManager::instance()->removeAll();
    (*c.scene)();
    settle();
    // Game over is listed in the stack as "GameOverScreen" but passes this cast too, so one path
    // serves all the scenes.
    auto* screen = dynamic_cast<MenuScreen*>(top());
    ASSERT_NE(screen, nullptr);
    // exits is judged by the state differing from Active, so a screen still fading in would pass
    // for one that closes.
    ASSERT_EQ(screen->state, Active);
    std::vector<std::string> before = stackNames();
    screen->getMenu()->result = c.command;
    // One frame is enough for the command to act and short enough that a closing screen is still
    // fading out, so the pointer may still be read below.
    frames(1);
    EXPECT_EQ(added(before), c.added);
    EXPECT_EQ(screen->state != Active, c.exits);
    if (screen->getMenu()) {
      EXPECT_EQ(screen->getMenu()->result.empty(), c.cleared);
    }
  }
}

TEST_F(MenuScreenTest, BOrPauseClosesPopupMenusButNeitherTheMainMenuNorGameOver) {
  game->showMainMenu();
  settle();
  press(BUTTON_B);
  // Longer than the 0.2 s fade-out, about 12 frames, so a screen that had begun to close would be
  // missing from the list.
  frames(20);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"MenuScreen"});

  game->startLevel("tutorial", "first", 0);
  game->showGameOver();
  settle();
  press(BUTTON_PAUSE);
  frames(20);
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"LevelScreen", "GameOverScreen"}));

  // Game over is still open from the step above and would otherwise stay under the new level.
  ScreenManager::instance()->removeAll();
  game->startLevel("tutorial", "first", 0);
  find<LevelScreen>("LevelScreen")->showControlsOnStart = false;  // no help when it resumes
  game->showInGameMenu();
  settle();
  press(BUTTON_B);
  frames(20);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"LevelScreen"});
}

TEST_F(MenuScreenTest, AResultWaitsWhileAnotherScreenHasTheFocus) {
  game->showMainMenu();
  settle();
  auto* menu = dynamic_cast<MenuScreen*>(top());
  ASSERT_NE(menu, nullptr);
  game->showOptions();
  // Written after the options open, because a menu that takes the input clears the results of the
  // others.
  menu->getMenu()->result = "credits";
  frames(30);
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"MenuScreen", "OptionsScreen"}));
  top()->exitScreen();
  frames(30);
  EXPECT_EQ(stackNames(), (std::vector<std::string>{"MenuScreen", "SlidshowScreen"}));
}

TEST_F(MenuScreenTest, ATapOnTheMainMenuPlays) {
  game->start();
  settle();
  // The play button: 280 x 76 at (-140, -60) from the centre of 960 x 640.
  tap(480, 300);
  // The button spans x 340 to 619 and y 260 to 335 (480 - 140 and 320 - 60), so the tap lands well
  // inside it.
  frames(1);
  EXPECT_EQ(top()->name, "MapScreen");
  frames(20);
  EXPECT_EQ(stackNames(), std::vector<std::string>{"MapScreen"});
}

TEST_F(MenuScreenTest, GameCenterButtonsAreLeftOutBeforeSystemVersionSix) {
  struct Case {
    const char* version;
    // "12.4" sorts before "6.0" as text, so this case holds only if versions are compared as
    // numbers.
    bool shown;
  } cases[] = {{"5.1", false}, {"6.0", true}, {"12.4", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ScriptedPlatform platform;
    platform.version = c.version;
    ScreenManager::instance()->removeAll();
    game->showMainMenu();
    auto* screen = find<MenuScreen>("MenuScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getMenu()->findItem("gamecenter") != nullptr, c.shown);
    // Shows that the menu did load, so a missing "gamecenter" was left out on its own.
    EXPECT_NE(screen->getMenu()->findItem("play"), nullptr);
  }
}
