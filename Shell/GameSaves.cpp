// Saving and loading the player's progress. Stands in until the save files
// land: nothing is written or read yet.
#include "Misc/Log.h"
#include "Shell/Game.h"

void Game::saveGameState(bool) {}

void Game::loadGameState() {}

void Game::loadGame(bool) {
  Log::game("Loading Game");
  showMap(false);
}

void Game::loadLevelState() {}

void Game::resetProgress() {}

void Game::awardBonusCoins(int) {}
