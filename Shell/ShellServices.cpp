/*
 * Answers the game's notifications with message boxes and the share sheet. The set-up methods
 * register observers under this object, and tearDown removes them by that same key. The handlers
 * keep no data of their own: scores, achievements and the system version are fetched anew for each
 * request.
 */
#include "Shell/ShellServices.h"

#include <cstdio>

#include "GameCenter/GameCenterManager.h"
#include "GameCenter/LocalGameKit.h"
#include "Misc/Log.h"
#include "Shell/Game.h"
#include "Shell/Platform.h"
#include "Shell/ShareSheet.h"
#include "Shell/SystemVersion.h"

ShellServices* ShellServices::instance() {
  // Made on first use and not deleted here, so the registrations last until tearDown is called.
  static ShellServices* services = new ShellServices();
  return services;
}

ShellServices::~ShellServices() { tearDown(); }

void ShellServices::setupGameCenter() {
  if (!Game::instance()->gameCenterAvailable) return;
  GameCenterManager* manager = GameCenterManager::sharedGameCenterManager();
  // The delegate is set before the sign-in, so that it is in place for whatever the sign-in
  // reports.
  manager->setDelegate(this);
  manager->authenticateLocalUser();
  NotificationCenter* center = NotificationCenter::instance();
  center->addObserver("showGameCenterLeaderboards", this,
                      [this](const UserInfo&) { showGameCenterLeaderboards(); });
  center->addObserver("showGameCenterAchievements", this,
                      [this](const UserInfo&) { showGameCenterAchievements(); });
}

void ShellServices::observeSocialPosts() {
  // Registered apart from setupGameCenter, so sharing also works when Game Center is unavailable.
  NotificationCenter::instance()->addObserver(
      "postToSocialService", this, [this](const UserInfo& info) { postToSocialService(info); });
}

void ShellServices::tearDown() {
  NotificationCenter::instance()->removeObserver(this);
  GameCenterManager* manager = GameCenterManager::sharedGameCenterManager();
  // Another object may have become the delegate since; only our own registration is cleared.
  if (manager->getDelegate() == this) manager->setDelegate(nullptr);
}

void ShellServices::showGameCenterLeaderboards() {
  // Checked again because this method is public and can be called without the set-up having
  // registered anything.
  if (!Game::instance()->gameCenterAvailable) return;
  std::string text;
  for (const auto& score : LocalGameKit::instance()->bestScores())
    text += score.first + ": " + std::to_string(score.second) + "\n";
  Platform::MessageBox view;
  view.title = "Leaderboards";
  view.message = text.empty() ? "No scores yet." : "Your best scores:\n\n" + text;
  view.buttons = {"Done"};
  Platform::instance()->showMessageBox(view);
}

void ShellServices::showGameCenterAchievements() {
  if (!Game::instance()->gameCenterAvailable) return;
  std::string text;
  for (const auto& achievement : LocalGameKit::instance()->achievements()) {
    char percent[16];
    // Rounded to a whole percent, so 33.4 shows as "33%".
    std::snprintf(percent, sizeof percent, "%.0f%%", achievement.second);
    text += achievement.first + ": " + percent + "\n";
  }
  Platform::MessageBox view;
  view.title = "Achievements";
  view.message = text.empty() ? "No achievements yet." : "Your achievements:\n\n" + text;
  view.buttons = {"Done"};
  Platform::instance()->showMessageBox(view);
}

void ShellServices::postToSocialService(const UserInfo& info) {
  // The versions are compared by number, so "10.0" passes although '1' sorts before '6'.
  if (!SystemVersion::isAtLeast(Platform::instance()->systemVersion(), "6.0")) {
    Log::plain("no facebook or twitter setup");
    return;
  }
  // A key missing from the request becomes empty text instead of stopping the post.
  auto value = [&info](const char* key) {
    auto it = info.find(key);
    return it == info.end() ? std::string() : it->second;
  };
  std::string service = value("service");
  if (!ShareSheet::hasService(service)) return;
  ShareSheet sheet(service);
  sheet.addImage(value("image"));
  sheet.setInitialText(value("message"));
  sheet.addUrl(value("url"));
  // Any result other than Done is logged and reported as a cancelled post.
  if (sheet.present() == ShareSheet::Done) {
    Log::plain("Posted....");
    Game::instance()->logAnalyticsEvent("postedOnSocialService:" + service, false);
  } else {
    Log::plain("Cancelled.....");
    Game::instance()->logAnalyticsEvent("cancledpostingTo:" + service, false);
  }
}
