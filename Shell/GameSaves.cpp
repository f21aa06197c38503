// Saving and loading the player's progress. Stands in until the save files
// land: nothing is written or read yet.
#include "Core/GameManager.h"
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

// The coins go into the progress model; saving them comes with the save files.
void Game::awardBonusCoins(int coins) {
  if (gameManager) gameManager->addScore(coins);
}
