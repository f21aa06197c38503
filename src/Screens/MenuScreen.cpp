/*
 * Shows a menu read from a file and carries out the commands its buttons report. The menu exists
 * between loadContent and unloadContent; update runs it while the screen is active with the focus
 * and hands a result that is not empty to runCommand, which calls the game and, for some commands,
 * closes this screen. Commands that open something on top, such as the options or the credits,
 * leave it in place.
 */
#include "Screens/MenuScreen.h"

#include <set>

#include "Core/LevelManager.h"
#include "GUI/Menu.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Shell/Game.h"

MenuScreen::MenuScreen(const Vector2D& alignment, const std::string& menuFile, bool isMainMenu)
    : GameScreen(isMainMenu), menuFile(menuFile), alignment(alignment), menu(nullptr) {
  name = "MenuScreen";
}

// The screen manager unloads a screen before deleting it; a screen deleted
// without that (a stack emptied at once) still leaves the input dispatcher.
MenuScreen::~MenuScreen() { delete menu; }

void MenuScreen::loadContent() {
  GameScreen::loadContent();
  std::set<std::string> leaveOut = {"kestrova"};
  if (!Game::instance()->isSystemVersion6OrLater()) leaveOut.insert("gamecenter");
  delete menu;
  menu = new Menu(alignment, menuFile, "", leaveOut);
}

void MenuScreen::unloadContent() {
  delete menu;
  menu = nullptr;
  GameScreen::unloadContent();
}

// The constructor names the screen "MenuScreen", so a game over menu has this protection only if
// its name is set to "GameOverScreen" afterwards.
bool MenuScreen::staysOnExit() const { return isMainMenu() || name == "GameOverScreen"; }

void MenuScreen::update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                        bool popupAbove) {
  // The base update runs first, so the check below sees the state as of this frame.
  GameScreen::update(dt, otherScreenHasFocus, coveredByOtherScreen, popupAbove);
  if (state != Active || otherScreenHasFocus || !menu) return;
  menu->update(dt);
  if (!menu->result.empty()) runCommand(menu->result);
}

// The argument is a reference to menu->result itself, so clearing the result empties command too.
// Once a branch has cleared it, the branch must not read command again; the else-if chain makes
// sure that no later comparison does.
void MenuScreen::runCommand(const std::string& command) {
  Game* game = Game::instance();
  if (command == "play") {
    game->restart(false);
    exitScreen();
  } else if (command == "replay") {
    exitScreen();
    game->loadGame(true);
  } else if (command == "options") {
    menu->result.clear();
    game->showOptions();
  } else if (command == "viewControls") {
    menu->result.clear();
    game->showViewControls();
    if (!staysOnExit()) exitScreen();
  } else if (command == "facebook") {
    menu->result.clear();
    game->openFacebookPage();
  } else if (command == "twitter") {
    menu->result.clear();
    game->openTwitterPage();
  } else if (command == "onlineHelp") {
    menu->result.clear();
    game->openOnlineHelp();
  } else if (command == "backToMap") {
    // The level's coins, lives, energies and finds go into the progress first.
    if (game->levelManager) game->levelManager->storeProgress(true);
    menu->result.clear();
    // If the game reports exactly "MapScreen", no map loading is started and closing this menu is
    // enough.
    if (game->screenNames(false) != "MapScreen") game->showMapLoading(true);
    exitScreen();
  } else if (command == "backToMainMenu") {
    game->saveGameState(false);
    game->showMainMenuLoading();
    exitScreen();
  } else if (command == "showResetProgress") {
    menu->result.clear();
    game->showResetProgressMenu();
  } else if (command == "resetProgress") {
    menu->result.clear();
    // The reset comes before the main menu is asked for, so the menu's loading starts with the
    // progress already reset.
    game->resetProgress();
    game->showMainMenuLoading();
    exitScreen();
  } else if (command == "treasures") {
    menu->result.clear();
    game->showTreasures();
  } else if (command == "gamecenter") {
    menu->result.clear();
    game->showLeaderboards();
  } else if (command == "credits") {
    menu->result.clear();
    game->showCredits();
  } else if (command == "story") {
    menu->result.clear();
    game->showStory(false);
  } else if (command == "levelShop") {
    menu->result.clear();
    game->showLevelShop();
  } else if (command == "#EXIT") {
    menu->result.clear();
    if (!staysOnExit()) exitScreen();
  }
}

void MenuScreen::draw(float dt) {
  GameScreen::draw(dt);
  if (!menu) return;
  TextureManager::instance()->begin(true);
  menu->draw();
  TextureManager::instance()->end();
}
