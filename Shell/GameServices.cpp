// The services outside the game's own screens. Stand-ins until the game
// services land; analytics events are recorded already.
#include "Shell/Analytics.h"
#include "Shell/Game.h"

void Game::logAnalyticsEvent(const std::string& name, bool timed) {
  Analytics::instance()->logEvent(name, timed);
}

void Game::postToSocialService(const std::string&, const std::string&, const std::string&) {}
bool Game::isSystemVersion6OrLater() const { return true; }
void Game::openFacebookPage() {}
void Game::openTwitterPage() {}
void Game::openOnlineHelp() {}
void Game::showLeaderboards() {}
void Game::submitAchievementByName(const std::string&) {}
void Game::reportScoreByName(int, const std::string&) {}
bool Game::isShopItemAvailable(const std::string&) { return true; }
void Game::notifyAchievementEvent(const std::string&) {}
void Game::onCoinsChanged(int) {}
void Game::showPromotions() {}
void Game::showOfferWall() {}
void Game::onLevelCompleteScreen(bool) {}
void Game::loadFullScreenAd() {}
