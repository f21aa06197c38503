/*
 * Runs the game as one object made on first use, which the shell drives through init, start, a
 * stream of update and draw calls, and destroy. The first init picks the resolution and builds the
 * content; a later one just rebuilds the GL side. The frame calls pass straight to ScreenManager,
 * which holds the screens, while progress lives in the GameManager owned here. The object ends by
 * deleting itself in destroy.
 */
#include "Shell/Game.h"

#include "Audio/VTSoundEngine.h"
#include "Core/GameManager.h"
#include "Core/LevelManager.h"
#include "GUI/Menu.h"
#include "GameCenter/GameCenterManager.h"
#include "Graphics/OpenGL/PicturePrefetch.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Misc/Log.h"
#include "Shell/BundleInfo.h"
#include "Shell/GameScreen.h"
#include "Shell/ResourcePaths.h"
#include "Shell/ScreenManager.h"

namespace {
Game* gameInstance = nullptr;

// Low resolution takes the content of "Content-lowres/" and halves the
// content's scale.
void chooseResolution(int lowRes) { ResourcePaths::instance()->setHiRes(lowRes != 1); }
}  // namespace

Game* Game::instance() {
  if (!gameInstance) gameInstance = new Game();
  return gameInstance;
}

void Game::resetInstance() { gameInstance = nullptr; }

Game::Game()
    : contentLoaded(false),
      interrupted(false),
      levelManager(nullptr),
      gameManager(nullptr),
      contentScale(1.0f),
      screenScale(1.0f),
      gameCenterAvailable(false),
      width(0),
      height(0),
      shopsEnabled(false),
      hudButtonsShown(true),
      controllerType(0),
      gameStateLoaded(false),
      wideMargins(false),
      savedLevelFlag(false) {}

Game::~Game() {}

void Game::setWidth(int w) { width = w; }
void Game::setHeight(int h) { height = h; }

void Game::resize(int w, int h) {
  Log::game("Resizing View");
  ScreenManager::instance()->resize(w, h);
}

void Game::init(int lowRes, float scale, int type, bool wide) {
  Log::game("Initializing native game");
  shopsEnabled = true;
  hudButtonsShown = true;
  controllerType = type;
  wideMargins = wide;

  // A later init still takes the new controller type and margins above, but keeps the version, the
  // scales and the progress of the first one.
  if (contentLoaded) {
    // The view appeared again: only the GL side needs rebuilding.
    TextureManager::instance()->reloadTextures();
    ScreenManager::instance()->setupView();
    return;
  }

  version = BundleInfo::value("CFBundleVersion", QUARVL_VERSION);
  chooseResolution(lowRes);
  contentScale = lowRes == 1 ? 0.5f : 1.0f;
  screenScale = scale;
  gameManager = nullptr;
  gameCenterAvailable = false;
  gameStateLoaded = false;
  gameCenterAvailable = GameCenterManager::isGameCenterAvailable();
  loadGameContent();
  Log::game("Native game initialized");
}

// Give this the same lowRes that init gets later, or the pictures decoded ahead belong to the
// other resolution.
void Game::prepareLaunch(int lowRes) {
  chooseResolution(lowRes);
  VTSoundEngine::openDeviceAhead();
  // The GL context's texture size limit is not known yet: each texture
  // checks its picture against it when it takes it.
  PicturePrefetch::shared()->startNamed(Menu::pictureNames(MAIN_MENU_FILE), 0);
}

void Game::loadGameContent() {
  if (contentLoaded) return;
  Log::game("Loading Native game Content");
  createGameManager();
  contentLoaded = true;
  // The unlock goes through gameManager, so the manager has to exist by now; without one grantItem
  // returns false.
  grantItem("unlock_pro");
}

void Game::createGameManager() {
  gameManager = new GameManager("gameFlow.xml", "ui/treasures.dat", "achievementDefs.xml");
}

void Game::start() {
  Log::game("Starting native game");
  ScreenManager::instance()->setupView();
  showMainMenu();
  // What the menu did not take is not kept.
  PicturePrefetch::shared()->clear();
  Log::game("Native game started");
}

void Game::update(float dt) { ScreenManager::instance()->update(dt); }

void Game::draw(float dt) { ScreenManager::instance()->draw(dt); }

void Game::destroy() {
  Log::game("Destroying native game");
  Log::game("Unloading Native game Content");
  ScreenManager::instance()->unloadAll();
  ScreenManager::instance()->removeAll();
  // The level screen owns the level manager, so the pointer is cleared here and not deleted.
  levelManager = nullptr;
  delete gameManager;
  gameManager = nullptr;
  Log::game("Native game destroyed");
  // After resetInstance another Game may have taken the place; that one must stay registered.
  if (gameInstance == this) gameInstance = nullptr;
  delete this;
}

void Game::setControllerType(int type) {
  Log::game("Setting controller type: %d", type);
  controllerType = type;
}

// Walks from the back of the list, where the topmost screen is. With a map below a popup, true
// gives the popup's name and false the map's; without a match the text is empty.
std::string Game::screenNames(bool all) const {
  const auto& screens = ScreenManager::instance()->getScreens();
  for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
    if (all || !(*it)->isPopup) return (*it)->name;
  }
  return std::string();
}

// Drops the progress in memory and lets loadGame fill a new manager from the game file. With
// replay a level saved as running is opened in mode 0 instead of 2.
void Game::restart(bool replay) {
  delete gameManager;
  gameManager = nullptr;
  createGameManager();
  loadGame(replay);
}

void Game::levelManagerDestroyed(LevelManager* manager) {
  // A manager that goes away after its successor was set must not clear the successor's pointer.
  if (levelManager == manager) levelManager = nullptr;
}
