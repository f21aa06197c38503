#include "Screens/LevelScreen.h"

#include "Core/LevelManager.h"
#include "GUI/Hud.h"
#include "Shell/Game.h"
#include "Shell/GamePad.h"
#include "Shell/ScreenManager.h"

LevelScreen::LevelScreen(LevelManager* levelManager)
    : levelManager(levelManager), hud(nullptr), showControlsOnStart(false) {
  name = "LevelScreen";
  ScreenManager::instance()->clearFlag = false;
}

LevelScreen::~LevelScreen() {
  ScreenManager::instance()->clearFlag = true;
  // Nothing may reach the level through the game once it is gone.
  Game::instance()->levelManagerDestroyed(levelManager);
  delete levelManager;
  delete hud;
}

void LevelScreen::loadContent() {
  // The level screen does not log the base line: its level does the loading.
  Game::instance()->loadFullScreenAd();
  GamePad::instance()->loadTexture();
  delete hud;
  hud = new Hud();
  levelManager->setHud(hud);
  levelManager->loadLevel();
  levelManager->settle(0.01f);
}

void LevelScreen::unloadContent() {
  levelManager->unloadLevel();
  levelManager->setHud(nullptr);
  delete hud;
  hud = nullptr;
  GamePad::instance()->unloadTexture();
}

void LevelScreen::update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                         bool popupAbove) {
  // The pad's buttons reach the game first thing in every update.
  GamePad::instance()->flushButtons();
  GameScreen::update(dt, otherScreenHasFocus, coveredByOtherScreen, popupAbove);
  if (!otherScreenHasFocus && state == Active && showControlsOnStart) {
    showControlsOnStart = false;
    Game::instance()->showViewControls();
  }
  if (otherScreenHasFocus) {
    levelManager->stopSoundSources();
  } else if (state == Active && levelManager->isLoaded()) {
    levelManager->update(dt);
  }
}

void LevelScreen::draw(float dt) {
  GameScreen::draw(dt);
  if (levelManager->isLoaded()) levelManager->draw();
  if (hud) hud->draw(dt);
  GamePad::instance()->draw();
}
