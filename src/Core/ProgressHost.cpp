/*
 * Passes each call of the progress model straight on to the Game singleton, fetched anew each
 * time, so the host keeps no state.
 */
#include "Core/ProgressHost.h"

#include "Shell/Game.h"

std::string ProgressHost::getVersion() { return Game::instance()->getVersion(); }

void ProgressHost::submitAchievement(const std::string& gameCenterName) {
  Game::instance()->submitAchievementByName(gameCenterName);
}

void ProgressHost::reportScore(int score, const std::string& leaderboardName) {
  Game::instance()->reportScoreByName(score, leaderboardName);
}

void ProgressHost::coinsChanged(int total) { Game::instance()->onCoinsChanged(total); }

ProgressHost* ProgressHost::standard() {
  // Made on first use and shared; callers must not delete it.
  static ProgressHost host;
  return &host;
}
