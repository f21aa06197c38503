/*
 * Checks how the game moves between screens and what goes with each move: music, log lines,
 * analytics events and the level it holds. Calls on the game push screens onto the shared
 * ScreenManager, and the tests read the top of that stack. A change of screen is not finished by
 * the call: outgoing screens stay until their transition ends, so tests that need them gone run
 * some frames first. Other tests cover a repeated init, destroy and starting a level by name.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Audio/VTSoundEngine.h"
#include "Core/GameManager.h"
#include "Screens/LevelScreen.h"
#include "Screens/MenuScreen.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/RecordingScreen.h"

namespace {

// Adds two views of shared state to the game fixture: the screen on top of the stack and the names
// of the recorded events.
class GameTest : public GameFixture {
 protected:
  // An empty stack gives null, because back() on an empty vector is undefined. Tests check for
  // null before they use the result.
  GameScreen* top() const {
    const auto& screens = ScreenManager::instance()->getScreens();
    return screens.empty() ? nullptr : screens.back();
  }
  std::vector<std::string> eventNames() const {
    std::vector<std::string> names;
    for (const auto& e : Analytics::instance()->getEvents()) names.push_back(e.name);
    return names;
  }
};

}  // namespace

TEST_F(GameTest, StartShowsTheMainMenuWithItsLogLinesInOrder) {
  LogCapture log;
  game->start();
  // The full log is compared, in order: the menu's content is loaded before the screen is added,
  // and the music starts after that.
  std::vector<std::string> expected = {
      "[QUARVL]: Starting native game",
      "[QUARVL]: Loading Main Menu",
      "[QUARVL]: Loading content for screen: MenuScreen",
      "[QUARVL]: Adding screen : MenuScreen",
      "[QUARVL]: Playing Intro Music",
      "[QUARVL]: Native game started",
  };
  EXPECT_EQ(log.lines, expected);
  ASSERT_NE(top(), nullptr);
  EXPECT_EQ(top()->name, "MenuScreen");
  auto* menu = dynamic_cast<MenuScreen*>(top());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->menuFile, "ui/main_menu.mnu");
  EXPECT_TRUE(menu->subclassFlag);
  EXPECT_EQ(VTSoundEngine::instance()->getMusicName(), "audio/intro");
  EXPECT_TRUE(VTSoundEngine::instance()->isMusicLooping());
  EXPECT_EQ(eventNames(), std::vector<std::string>{"goToMainMenu"});
}

TEST_F(GameTest, PopupsStackAndOtherScreensSendEveryScreenOff) {
  // The stack takes these screens over and the test only keeps pointers to them. Once the frames
  // below have run, base and popup have left the stack and are not read again.
  auto* base = new RecordingScreen("Base");
  auto* popup = new RecordingScreen("Popup", true);
  LogCapture log;
  game->pushScreen(base);
  game->pushScreen(popup);
  // Pushing the popup neither reloads the screen beneath it nor sends it off.
  EXPECT_EQ(base->loads, 1);
  EXPECT_EQ(popup->loads, 1);
  EXPECT_EQ(base->state, TransitionOn);
  EXPECT_EQ(popup->state, TransitionOn);
  // Content is loaded before the screen joins the stack.
  EXPECT_LT(log.indexOf("[QUARVL]: Loading content for screen: Popup"),
            log.indexOf("[QUARVL]: Adding screen : Popup"));

  auto* next = new RecordingScreen("Next");
  game->pushScreen(next);
  // A screen that is not a popup sends off the whole stack, the popup included, but the old
  // screens are still there until their transitions end.
  EXPECT_EQ(base->state, TransitionOff);
  EXPECT_EQ(popup->state, TransitionOff);
  EXPECT_EQ(next->state, TransitionOn);
  // Enough frames for the outgoing screens to finish and be removed.
  frames(16);
  ASSERT_EQ(ScreenManager::instance()->getScreens().size(), 1u);
  EXPECT_EQ(top(), next);
}

TEST_F(GameTest, CatalogueOfScreenChanges) {
  // One screen change and its visible effects. The log lines must appear in order but others may
  // stand between them, while the events must match exactly. The loop flag counts only where music
  // is named.
  struct Case {
    const char* what;
    std::function<void()> show;
    const char* screen;
    bool popup;
    const char* music;  // nullptr: the music is left alone
    bool loop;
    std::vector<std::string> logLines;
    std::vector<std::string> events;
  };
  std::vector<Case> cases = {
      {"main menu", [&] { game->showMainMenu(); }, "MenuScreen", false, "audio/intro", true,
       {"[QUARVL]: Loading Main Menu", "[QUARVL]: Playing Intro Music"}, {"goToMainMenu"}},
      {"main menu loading", [&] { game->showMainMenuLoading(); }, "MainMenuLoadingScreen", false,
       nullptr, false, {}, {}},
      {"story", [&] { game->showStory(false); }, "StoryScreen", false, "audio/story", false,
       {"[QUARVL]: Loading Game Story"}, {}},
      {"ending", [&] { game->showEnding(); }, "StoryScreen", false, "audio/end", false, {}, {}},
      {"map loading", [&] { game->showMapLoading(true); }, "MapLoadingScreen", false, nullptr,
       false, {}, {}},
      {"map", [&] { game->showMap(false); }, "MapScreen", false, "audio/intro", true,
       {"[QUARVL]: Loading Map Screen"}, {}},
      {"level loading", [&] { game->showLevelLoading("tutorial", "first", 1); },
       "LevelLoadingScreen", false, nullptr, false, {}, {}},
      {"game over", [&] { game->showGameOver(); }, "GameOverScreen", true, "audio/gameover", false,
       {}, {}},
      {"in-game menu", [&] { game->showInGameMenu(); }, "MenuScreen", true, nullptr, false, {}, {}},
      {"options", [&] { game->showOptions(); }, "OptionsScreen", true, nullptr, false, {}, {}},
      {"reset question", [&] { game->showResetProgressMenu(); }, "MenuScreen", true, nullptr, false,
       {}, {}},
      {"credits", [&] { game->showCredits(); }, "SlidshowScreen", true, nullptr, false, {},
       {"ShowCreditsScreen"}},
      {"view controls", [&] { game->showViewControls(); }, "SlidshowScreen", true, nullptr, false,
       {}, {}},
      {"treasures", [&] { game->showTreasures(); }, "TreasureScreen", true, nullptr, false, {},
       {"ShowTreasuresScreen"}},
      {"level shop", [&] { game->showLevelShop(); }, "ShopScreen", true, nullptr, false,
       {"[QUARVL]: Displaying Level Shop"}, {"showLevelShopMenu"}},
      {"main shop", [&] { game->showMainShop(); }, "ShopScreen", true, nullptr, false,
       {"[QUARVL]: Displaying Main Shop"}, {"showMainShopMenu"}},
      {"message", [&] { game->showMessage("Hello"); }, "MessageScreen", true, nullptr, false, {},
       {}},
      {"image", [&] { game->showImageScreen("friends/anna.png"); }, "ImageScreen: friends/anna.png",
       true, nullptr, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With the stack and the events emptied, whatever is found afterwards comes from this case
    // alone.
    ScreenManager::instance()->removeAll();
    Analytics::instance()->clear();
    // A made-up track name marks the music as left alone. Without it, a screen that wrongly
    // started audio/intro could go unnoticed after a case that plays the same track.
    VTSoundEngine::instance()->playMusic("untouched", false, false);
    LogCapture log;
    c.show();
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->name, c.screen);
    EXPECT_EQ(top()->isPopup, c.popup);
    EXPECT_EQ(VTSoundEngine::instance()->getMusicName(), c.music ? c.music : "untouched");
    if (c.music) {
      EXPECT_EQ(VTSoundEngine::instance()->isMusicLooping(), c.loop);
    }
    // Each search starts just after the previous hit: a first line found at 0 makes the next
    // search begin at 1. A missing line leaves the start where it was, so the remaining lines are
    // still checked.
    int from = 0;
    for (const std::string& line : c.logLines) {
      int at = log.indexOf(line, from);
      EXPECT_GE(at, 0) << line;
      from = at < 0 ? from : at + 1;
    }
    EXPECT_EQ(eventNames(), c.events);
  }
}

TEST_F(GameTest, GameOverMenuOffersTheSkipOnlyWithShops) {
  game->showGameOver();
  auto* menu = dynamic_cast<MenuScreen*>(ScreenManager::instance()->findScreen("GameOverScreen"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->menuFile, "ui/gameover_skip.mnu");
  EXPECT_FALSE(menu->subclassFlag);

  // The first game over screen has to go, or findScreen could return it again in place of the one
  // built without shops.
  ScreenManager::instance()->removeAll();
  game->shopsEnabled = false;
  game->showGameOver();
  menu = dynamic_cast<MenuScreen*>(ScreenManager::instance()->findScreen("GameOverScreen"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->menuFile, "ui/gameover.mnu");
}

TEST_F(GameTest, ViewControlsListFollowsTheControllerType) {
  // Controller types and the list file for each. Type 13 has none, and the empty name is how
  // viewControlsList says so.
  struct Case {
    int type;
    const char* list;
  } cases[] = {{0, "ui/view_controls.touch.dat"},    {10, "ui/view_controls.ouya.dat"},
               {11, "ui/view_controls.generic.dat"}, {12, "ui/view_controls.moga-ios.dat"},
               {20, "ui/view_controls.mac.dat"},     {13, ""}};
  for (const Case& c : cases) EXPECT_EQ(Game::viewControlsList(c.type), c.list) << c.type;

  // With no list to show, the call does nothing at all: no screen, no log line and no event.
  game->setControllerType(13);
  LogCapture log;
  game->showViewControls();
  EXPECT_TRUE(ScreenManager::instance()->getScreens().empty());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(Analytics::instance()->getEvents().empty());
}

TEST_F(GameTest, ScreenNamesSkipsPopupsWhenAsked) {
  // An empty stack gives an empty string, with or without popups.
  EXPECT_EQ(game->screenNames(true), "");
  EXPECT_EQ(game->screenNames(false), "");
  game->showMap(false);
  game->showOptions();
  // The options popup lies over the map. With true the popup is named and not the map beneath it;
  // with false the popup is skipped and the map is named.
  EXPECT_EQ(game->screenNames(true), "OptionsScreen");
  EXPECT_EQ(game->screenNames(false), "MapScreen");
}

TEST_F(GameTest, RepeatedInitKeepsContentAndScalesButTakesTheNewArguments) {
  std::string version = game->version;
  EXPECT_EQ(version, "1.0");
  // Both values are set away from what the second init should leave, so that the checks can tell a
  // reset from a value that merely stayed.
  game->setControllerType(12);
  game->shopsEnabled = false;
  LogCapture log;
  game->init(1, 2.0f, 5, true);
  // A single line means that the content was not loaded a second time.
  EXPECT_EQ(log.lines, std::vector<std::string>{"[QUARVL]: Initializing native game"});
  // The 2.0 passed above is not taken: both scales keep their first value. The controller type and
  // the margins do follow the new arguments, and the shops are switched on again.
  EXPECT_EQ(game->screenScale, 1.0f);
  EXPECT_EQ(game->contentScale, 1.0f);
  EXPECT_EQ(game->version, version);
  EXPECT_EQ(game->controllerType, 5);
  EXPECT_TRUE(game->wideMargins);
  EXPECT_TRUE(game->shopsEnabled);
  EXPECT_TRUE(game->hudButtonsShown);
  EXPECT_TRUE(game->contentLoaded);
  EXPECT_NE(game->gameManager, nullptr);
}

TEST_F(GameTest, LevelScreenOwnsTheLevelAndTheGameForgetsIt) {
  LogCapture log;
  game->startLevel("tutorial", "first", 0);
  ASSERT_NE(game->levelManager, nullptr);
  auto* screen = dynamic_cast<LevelScreen*>(top());
  ASSERT_NE(screen, nullptr);
  // The screen and the game point at the same level manager, so the game's pointer must not
  // outlive the screen.
  EXPECT_EQ(screen->levelManager, game->levelManager);
  EXPECT_TRUE(screen->showControlsOnStart);
  EXPECT_FALSE(ScreenManager::instance()->clearFlag);
  // The level screen loads its own content, without the base line.
  EXPECT_EQ(log.indexOf("[QUARVL]: Loading content for screen: LevelScreen"), -1);
  // A level start is recorded as a timed event, named after its stage and level.
  EXPECT_EQ(Analytics::instance()->getEvents().back().name, "tutorial - first");
  EXPECT_TRUE(Analytics::instance()->getEvents().back().timed);

  // A push that leaves the reference set: once the level screen is gone, so is it.
  game->showStory(false);
  // The story has been pushed, but the level screen is still on its way out, so the level must
  // remain usable. The pointer is cleared when that screen is removed, some frames later.
  EXPECT_NE(game->levelManager, nullptr);
  frames(16);
  EXPECT_EQ(game->levelManager, nullptr);
  EXPECT_TRUE(ScreenManager::instance()->clearFlag);
}

TEST_F(GameTest, DestroyLetsTheNextInstanceStartAfresh) {
  game->showMap(false);
  LogCapture log;
  game->destroy();
  // Index 0 means that this line comes before anything else. The map's content is unloaded between
  // it and the closing line.
  EXPECT_EQ(log.indexOf("[QUARVL]: Destroying native game"), 0);
  EXPECT_GE(log.indexOf("[QUARVL]: Content unloaded for screen: MapScreen"), 0);
  EXPECT_EQ(log.lines.back(), "[QUARVL]: Native game destroyed");
  // The instance is fetched again because the pointer from before destroy() must not be used. The
  // new game has no content and no progress until init is called.
  game = Game::instance();
  EXPECT_FALSE(game->contentLoaded);
  EXPECT_EQ(game->gameManager, nullptr);
}

TEST_F(GameTest, ALevelByNameStartsOnlyWhenTheFlowAndTheContentHaveIt) {
  LogCapture log;
  // The name is a stage and a level joined by a dot. One the flow does not know is logged and
  // refused.
  EXPECT_FALSE(game->showLevelByName("nowhere.first"));
  EXPECT_TRUE(log.contains("[QUARVL]: There is no level \"nowhere.first\" in the game flow"));
  // A level of the flow whose file the content lacks.
  Level* tower = game->gameManager->findLevel("street", "tower");
  ASSERT_NE(tower, nullptr);
  // The flow in memory is changed so that the level is still found by name but its file is not,
  // which reaches the second check.
  tower->filename = "levels/street_missing.tmx";
  EXPECT_FALSE(game->showLevelByName("street.tower"));
  EXPECT_TRUE(log.contains(
      "[QUARVL]: The level \"street.tower\" has no level file levels/street_missing.tmx in the content"));
  // Neither refusal put up a loading screen, so the one found below comes from the valid name.
  EXPECT_TRUE(ScreenManager::instance()->getScreens().empty());
  EXPECT_TRUE(game->showLevelByName("tutorial.first"));
  ASSERT_NE(top(), nullptr);
  EXPECT_EQ(top()->name, "LevelLoadingScreen");
}
