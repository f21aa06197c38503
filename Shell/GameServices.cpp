// The services outside the game's own screens: analytics, the share sheet,
// the product's web pages, Game Center under the game's own names, and the
// rules that decide which shop items may be offered now.
#include "Core/GameManager.h"
#include "Core/LevelContext.h"
#include "Core/LevelManager.h"
#include "GameCenter/GameCenterManager.h"
#include "Misc/Log.h"
#include "Objects/Players/Player.h"
#include "Shell/Analytics.h"
#include "Shell/BuildSettings.h"
#include "Shell/BundleInfo.h"
#include "Shell/Game.h"
#include "Shell/GameCenterIdentifiers.h"
#include "Shell/NotificationCenter.h"
#include "Shell/Platform.h"
#include "Shell/ResourcePaths.h"
#include "Shell/SystemVersion.h"
#include "Shell/UrlOpener.h"

namespace {

// The application icon: the first of the bundle's icon files.
std::string iconPath() {
  std::string icons = BundleInfo::value("CFBundleIconFiles", "");
  std::string first = icons.substr(0, icons.find(','));
  while (!first.empty() && first.back() == ' ') first.pop_back();
  while (!first.empty() && first.front() == ' ') first.erase(first.begin());
  if (first.empty()) return std::string();
  std::string path = ResourcePaths::instance()->resolve(first);
  std::ifstream file;
  return !path.empty() && fileExists(file, path) ? path : std::string();
}

void openSitePage(const char* page) {
  UrlOpener::instance()->open(std::string(BuildSettings::siteUrl()) + page);
}

}  // namespace

void Game::logAnalyticsEvent(const std::string& name, bool timed) {
  Analytics::instance()->logEvent(name, timed);
}

void Game::postToSocialService(const std::string& message, const std::string& imageName,
                               const std::string& service) {
  std::string image;
  if (imageName.empty()) {
    image = iconPath();
  } else {
    std::string path = ResourcePaths::instance()->resolve(imageName);
    std::ifstream file;
    if (!path.empty() && fileExists(file, path)) image = path;
  }
  // Each value stands on its own: a missing picture leaves the post without one.
  UserInfo info;
  info["message"] = message;
  if (!image.empty()) info["image"] = image;
  info["url"] = BuildSettings::storeUrl();
  info["service"] = service;
  NotificationCenter::instance()->post("postToSocialService", info);
  logAnalyticsEvent("postToSocialService" + service, false);
}

bool Game::isSystemVersion6OrLater() const {
  return SystemVersion::isAtLeast(Platform::instance()->systemVersion(), "6.0");
}

void Game::openFacebookPage() {
  logAnalyticsEvent("goToFacebook", false);
  openSitePage("/facebook");
}

void Game::openTwitterPage() {
  logAnalyticsEvent("goToTwitter", false);
  openSitePage("/twitter");
}

void Game::openOnlineHelp() {
  logAnalyticsEvent("goToOnlineHelp", false);
  openSitePage("/help");
}

void Game::showLeaderboards() {
  if (gameCenterAvailable) NotificationCenter::instance()->post("showGameCenterLeaderboards");
}

void Game::submitAchievementByName(const std::string& name) {
  if (!gameCenterAvailable) return;
  // A name the property list does not hold has no identifier: nothing is submitted.
  std::string identifier = GameCenterIdentifiers::achievement(name);
  if (identifier.empty()) return;
  GameCenterManager::sharedGameCenterManager()->submitAchievement(identifier, 100.0);
}

void Game::reportScoreByName(int score, const std::string& name) {
  if (!gameCenterAvailable || name.empty()) return;
  std::string identifier = GameCenterIdentifiers::leaderboard(name);
  if (identifier.empty()) return;
  GameCenterManager::sharedGameCenterManager()->reportScore(static_cast<long long>(score),
                                                            identifier);
}

bool Game::isShopItemAvailable(const std::string& id) {
  // The first rule that names the item decides.
  if (id == "skiplevel") return gameManager && gameManager->canSkipLevel();
  if (id.size() >= 7 && id.compare(0, 7, "unlock_") == 0)
    return !gameManager || !gameManager->isAchieved(id);
  // The level items need a running level.
  LevelContext* level = levelManager ? levelManager->getContext() : nullptr;
  if (id == "extraenergy") return level && level->getEnergyLimit() < 8;
  if (id == "refillenergy") {
    Player* hero = level ? level->getActivePlayer() : nullptr;
    return hero && hero->energy < level->getEnergyLimit();
  }
  if (id == "magicianjumpacceleration") return level && level->getPeakJumpAcceleration() > -130.0f;
  if (id == "maptour") return level && !levelManager->isTourActive() && levelManager->hasTourStops();
  return true;
}

void Game::notifyAchievementEvent(const std::string& treasureName) {
  if (gameManager) gameManager->treasureFound(treasureName, levelManager);
}
void Game::onCoinsChanged(int) {}
void Game::showPromotions() {}

void Game::showOfferWall() { logAnalyticsEvent("ShowTapJoyOfferWall", false); }

void Game::onLevelCompleteScreen(bool) {}
void Game::loadFullScreenAd() {}
