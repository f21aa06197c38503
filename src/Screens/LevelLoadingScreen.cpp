/*
 * Hands the stage, level and mode kept from construction to the game when the base class calls
 * startNext.
 */
#include "Screens/LevelLoadingScreen.h"

#include "Shell/Game.h"

LevelLoadingScreen::LevelLoadingScreen(const std::string& stage, const std::string& level,
                                       int mode)
    : stageName(stage), levelName(level), startMode(mode) {
  name = "LevelLoadingScreen";
}

void LevelLoadingScreen::startNext() { Game::instance()->startLevel(stageName, levelName, startMode); }
