// The catalogue of screen changes. Every one of them builds its screen and
// goes through pushScreen.
#include "Audio/VTSoundEngine.h"
#include "Core/GameManager.h"
#include "Core/LevelManager.h"
#include "Misc/Log.h"
#include "Screens/ImageScreen.h"
#include "Screens/LevelCompleteScreen.h"
#include "Screens/LevelLoadingScreen.h"
#include "Screens/LevelScreen.h"
#include "Screens/MainMenuLoadingScreen.h"
#include "Screens/MapLoadingScreen.h"
#include "Screens/MapScreen.h"
#include "Screens/MenuScreen.h"
#include "Screens/MessageScreen.h"
#include "Screens/OptionsScreen.h"
#include "Screens/ShopScreen.h"
#include "Screens/SlideshowScreen.h"
#include "Screens/StoryScreen.h"
#include "Screens/TreasuresScreen.h"
#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"
#include "Shell/ScreenManager.h"

namespace {

// The menu and the map loop the same intro track; the story, ending, level-complete and game-over
// tracks play once.
void playMusic(const char* name, bool loop) {
  VTSoundEngine::instance()->playMusic(name, loop, false);
}

// Returns the pointer it was given, so it can wrap a new expression. The mark has to be set before
// pushScreen, which reads isPopup to decide whether the screens below must leave.
GameScreen* asPopup(GameScreen* screen) {
  screen->isPopup = true;
  return screen;
}

}  // namespace

// Loads the content first, then tells the stacked screens to exit, and adds the new one last so
// that it is not told to exit itself. The old screens only start their fade-out here; they are not
// removed by this call. A popup skips the exits and leaves the screens beneath it in place.
void Game::pushScreen(GameScreen* screen) {
  screen->loadContent();
  if (!screen->isPopup) {
    // Walk a copy: an exiting screen must not change the list under us.
    std::list<GameScreen*> stacked = ScreenManager::instance()->getScreens();
    for (GameScreen* other : stacked) other->exitScreen();
  }
  ScreenManager::instance()->addScreen(screen);
}

// levelManager is cleared only after pushScreen, so the new screen's loadContent and the old
// screens' exitScreen still run with the previous value.
void Game::showMainMenu() {
  Log::game("Loading Main Menu");
  logAnalyticsEvent("goToMainMenu");
  pushScreen(new MenuScreen(Vector2D(0.0f, 0.0f), MAIN_MENU_FILE, true));
  levelManager = nullptr;
  Log::game("Playing Intro Music");
  playMusic("audio/intro", true);
}

void Game::showMainMenuLoading() { pushScreen(new MainMenuLoadingScreen()); }

void Game::showStory(bool toMap) {
  Log::game("Loading Game Story");
  pushScreen(new StoryScreen(Vector2D(0.0f, 0.0f), "story/story.dat", toMap));
  playMusic("audio/story", false);
}

// Uses the same screen class as showStory, with true in the place where showStory passes toMap.
void Game::showEnding() {
  pushScreen(new StoryScreen(Vector2D(0.0f, 0.0f), "story/ending.dat", true));
  playMusic("audio/end", false);
}

void Game::showMapLoading(bool) {
  pushScreen(new MapLoadingScreen());
  levelManager = nullptr;
}

void Game::showMap(bool save) {
  Log::game("Loading Map Screen");
  pushScreen(new MapScreen("ui/map.mnu", "ui/level_menu.ini"));
  levelManager = nullptr;
  // By this point levelManager is null, so the save is made with no level running.
  if (save) saveGameState(false);
  playMusic("audio/intro", true);
}

void Game::showLevelLoading(const std::string& stage, const std::string& level, int mode) {
  pushScreen(new LevelLoadingScreen(stage, level, mode));
}

// Starts loading a level given as one "stage.level" name. Both checks come before any screen is
// pushed, so a false result leaves the current screens as they were.
bool Game::showLevelByName(const std::string& stageDotLevel) {
  size_t dot = stageDotLevel.find('.');
  // The name is split at its first dot: "forest.cave.2" gives stage "forest" and level "cave.2".
  // Without a dot, find returns npos, so the whole text becomes the stage and the level stays
  // empty.
  std::string stage = stageDotLevel.substr(0, dot);
  std::string level = dot == std::string::npos ? std::string() : stageDotLevel.substr(dot + 1);
  // Without a game manager there is no flow to search, which is treated like an unknown level.
  Level* entry = gameManager ? gameManager->findLevel(stage, level) : nullptr;
  if (!entry) {
    Log::game("There is no level \"%s\" in the game flow", stageDotLevel.c_str());
    return false;
  }
  std::string path = ResourcePaths::instance()->resolve(entry->filename);
  std::ifstream file;
  if (path.empty() || !fileExists(file, path)) {
    Log::game("The level \"%s\" has no level file %s in the content", stageDotLevel.c_str(),
              entry->filename.c_str());
    return false;
  }
  showLevelLoading(stage, level, 1);
  return true;
}

// Needs an existing gameManager. The current level is set before its file is asked for, and
// levelManager is in place before the screen is built and its content loaded. Mode 1 may save the
// game, mode 2 restores a saved level state, and other values do neither.
void Game::startLevel(const std::string& stage, const std::string& level, int mode) {
  logAnalyticsEvent(stage + " - " + level, true);
  gameManager->setCurrentLevel(stage, level);
  levelManager = new LevelManager(gameManager->getCurrentLevelFile());
  LevelScreen* screen = new LevelScreen(levelManager);
  // Set before pushScreen, so the flag is already there when loadContent runs.
  if (stage == "tutorial") screen->showControlsOnStart = true;
  pushScreen(screen);
  if (mode == 1) {
    // While interrupted is set, a mode 1 start does not save; a mode 2 start clears the flag once
    // loadLevelState has run.
    if (!interrupted) saveGameState(false);
  } else if (mode == 2) {
    loadLevelState();
    interrupted = false;
  }
}

void Game::showLevelComplete(int score, int seconds) {
  // Extends the name startLevel logs: stage "tutorial" and level "1" give "tutorial - 1" at the
  // start and "tutorial - 1 - completed" here.
  std::string event = gameManager->getCurrentStageName() + " - " +
                      gameManager->getCurrentLevelName() + " - completed";
  pushScreen(new LevelCompleteScreen(score, seconds));
  logAnalyticsEvent(event, true);
  playMusic("audio/levelcomplete", false);
  levelManager = nullptr;
}

void Game::showGameOver() {
  // Skipping is offered only when shops are enabled and the current level is neither the final one
  // nor already completed. A null gameManager gives the plain menu.
  bool offerSkip = shopsEnabled && gameManager && !gameManager->isFinalLevel() &&
                   !gameManager->isCurrentLevelCompleted();
  MenuScreen* screen = new MenuScreen(Vector2D(0.5f, 0.5f),
                                      offerSkip ? "ui/gameover_skip.mnu" : "ui/gameover.mnu", false);
  // Replaces the name before pushScreen, so loadContent already sees the new one.
  screen->name = "GameOverScreen";
  pushScreen(asPopup(screen));
  playMusic("audio/gameover", false);
}

// As a popup it leaves the screen beneath on the stack without starting its exit, so play can be
// returned to.
void Game::showInGameMenu() {
  pushScreen(asPopup(new MenuScreen(Vector2D(0.5f, 0.5f), "ui/ingame_menu.mnu", false)));
}

void Game::showOptions() { pushScreen(asPopup(new OptionsScreen(Vector2D(0.5f, 0.5f)))); }

void Game::showResetProgressMenu() {
  pushScreen(asPopup(new MenuScreen(Vector2D(0.5f, 0.5f), "ui/reset_progress.mnu", false)));
}

void Game::showCredits() {
  logAnalyticsEvent("ShowCreditsScreen");
  pushScreen(asPopup(new SlideshowScreen(Vector2D(0.5f, 0.5f), "ui/credits.dat")));
}

std::string Game::viewControlsList(int type) {
  switch (type) {
    case 0: return "ui/view_controls.touch.dat";
    case 10: return "ui/view_controls.ouya.dat";
    case 11: return "ui/view_controls.generic.dat";
    case 12: return "ui/view_controls.moga-ios.dat";
    case 20: return "ui/view_controls.mac.dat";
    // An unknown controller type has no list; showViewControls takes the empty string as a reason
    // to show nothing.
    default: return std::string();
  }
}

void Game::showViewControls() {
  std::string list = viewControlsList(controllerType);
  if (list.empty()) return;
  pushScreen(asPopup(new SlideshowScreen(Vector2D(0.0f, 0.0f), list)));
}

void Game::showTreasures() {
  logAnalyticsEvent("ShowTreasuresScreen");
  // The game manager may not exist yet, so it is created before loadGameState. The saved state is
  // loaded again at each call, before the treasures screen is built.
  if (!gameManager) createGameManager();
  loadGameState();
  pushScreen(asPopup(new TreasuresScreen(Vector2D(0.5f, 0.5f), "ui/treasures.dat", "")));
}

void Game::showLevelShop() {
  Log::game("Displaying Level Shop");
  logAnalyticsEvent("showLevelShopMenu");
  pushScreen(asPopup(new ShopScreen("shop/level_shop.txt")));
}

void Game::showMainShop() {
  Log::game("Displaying Main Shop");
  logAnalyticsEvent("showMainShopMenu");
  pushScreen(asPopup(new ShopScreen("shop/main_shop.txt")));
}

void Game::showMessage(const std::string& text) {
  pushScreen(asPopup(new MessageScreen(Vector2D(0.5f, 0.5f), text)));
}

void Game::showImageScreen(const std::string& imageName) {
  pushScreen(asPopup(new ImageScreen(Vector2D(0.0f, 0.0f), imageName)));
}
