#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "GameCenter/GameCenterManagerDelegate.h"

// The process-wide wrapper of the Game Center services (here the local
// stand-in, LocalGameKit): whether Game Center can be used, the local
// player's sign-in, leaderboard scores and achievement progress. Every
// result goes to the delegate on the main thread.
class GameCenterManager {
 public:
  static GameCenterManager* sharedGameCenterManager();
  // Game Center exists and the system version is at least "4.3".
  static bool isGameCenterAvailable();

  // The delegate is not owned; it clears itself before it goes.
  void setDelegate(GameCenterManagerDelegate* value) { delegate = value; }
  GameCenterManagerDelegate* getDelegate() const { return delegate; }

  // Nothing when the local player is signed in already.
  void authenticateLocalUser();
  void reportScore(long long score, const std::string& category);
  // Reports progress only when it raises what the player has; the player's
  // achievements are loaded once first.
  void submitAchievement(const std::string& identifier, double percentComplete);
  void reloadHighScoresForCategory(const std::string& category);
  void resetAchievements();
  void mapPlayerIDtoPlayer(const std::string& playerID);

  // The achievements loaded from the service and raised since; null until
  // they have been loaded once.
  const std::map<std::string, GameCenterAchievement>* getEarnedAchievementCache() const {
    return earnedAchievementCache.get();
  }
  // Forgets the cache and the delegate (tests start from scratch).
  void reset();

 private:
  GameCenterManager() : delegate(nullptr) {}
  // Hands a result to the delegate; results come back on the main thread already.
  void callDelegateOnMainThread(const std::function<void(GameCenterManagerDelegate&)>& call);
  void callDelegate(const std::function<void(GameCenterManagerDelegate&)>& call);

  std::unique_ptr<std::map<std::string, GameCenterAchievement>> earnedAchievementCache;
  GameCenterManagerDelegate* delegate;
};
