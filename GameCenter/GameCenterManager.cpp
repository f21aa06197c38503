/*
 * Forwards sign-in, scores, achievements and player lookups to LocalGameKit and passes the
 * outcomes to one delegate through callDelegateOnMainThread. Achievement submissions also go
 * through earnedAchievementCache, which is filled from the kit on first use and decides whether a
 * submission is worth reporting. The completion lambdas capture parameters and locals by
 * reference, which holds because the kit runs its completions before its calls return. A kit that
 * completed later would need those captures turned into copies.
 */
#include "GameCenter/GameCenterManager.h"

#include <thread>

#include "GameCenter/LocalGameKit.h"
#include "Misc/Assert.h"
#include "Shell/Platform.h"
#include "Shell/SystemVersion.h"

namespace {

// Static initialisation runs on the main thread.
const std::thread::id mainThread = std::this_thread::get_id();

bool isMainThread() { return std::this_thread::get_id() == mainThread; }

}  // namespace

GameCenterManager* GameCenterManager::sharedGameCenterManager() {
  // Created once; C++ makes the first call's initialisation thread-safe.
  static GameCenterManager* manager = new GameCenterManager();
  return manager;
}

bool GameCenterManager::isGameCenterAvailable() {
  return LocalGameKit::instance()->isPresent() &&
         SystemVersion::isAtLeast(Platform::instance()->systemVersion(), "4.3");
}

// The kit's sign-in and its stored record are untouched; the next submission loads the
// achievements again.
void GameCenterManager::reset() {
  earnedAchievementCache.reset();
  delegate = nullptr;
}

void GameCenterManager::authenticateLocalUser() {
  LocalGameKit* kit = LocalGameKit::instance();
  // A player who is already signed in causes no processGameCenterAuth call, so a delegate must not
  // wait for one.
  if (kit->isAuthenticated()) return;
  kit->authenticate([this](const GameCenterError* error) {
    callDelegateOnMainThread(
        [error](GameCenterManagerDelegate& d) { d.processGameCenterAuth(error); });
  });
}

void GameCenterManager::reportScore(long long score, const std::string& category) {
  GameCenterScore entry;
  entry.category = category;
  entry.value = score;
  entry.playerID = LocalGameKit::instance()->localPlayer().playerID;
  LocalGameKit::instance()->reportScore(entry, [this](const GameCenterError* error) {
    callDelegateOnMainThread([error](GameCenterManagerDelegate& d) { d.scoreReported(error); });
  });
}

// The first call finds no cache, loads it and calls itself again from the completion; the second
// pass then finds the cache and goes on to the comparison.
void GameCenterManager::submitAchievement(const std::string& identifier, double percentComplete) {
  LocalGameKit* kit = LocalGameKit::instance();
  if (!earnedAchievementCache) {
    kit->loadAchievements(
        [&](const std::vector<GameCenterAchievement>& loaded, const GameCenterError* error) {
          if (error) {
            // The cache stays unloaded, so the next submission loads again.
            callDelegateOnMainThread(
                [error](GameCenterManagerDelegate& d) { d.achievementSubmitted(nullptr, error); });
            return;
          }
          earnedAchievementCache.reset(new std::map<std::string, GameCenterAchievement>());
          for (const GameCenterAchievement& achievement : loaded)
            (*earnedAchievementCache)[achievement.identifier] = achievement;
          submitAchievement(identifier, percentComplete);
        });
    return;
  }

  auto found = earnedAchievementCache->find(identifier);
  bool known = found != earnedAchievementCache->end();
  GameCenterAchievement previous;
  if (known) {
    previous = found->second;
    // A submission that raises nothing ends here without a delegate call. With 40 cached,
    // submitting 30 or 40 returns, while 60 sets the cache to 60 and is reported.
    if (previous.percentComplete >= 100.0 || previous.percentComplete >= percentComplete) return;
    found->second.percentComplete = percentComplete;
  } else {
    GameCenterAchievement fresh;
    fresh.identifier = identifier;
    fresh.percentComplete = percentComplete;
    (*earnedAchievementCache)[identifier] = fresh;
  }
  // The cache is raised before the report completes, so one achievement is
  // reported once per run; a report that fails puts the cache back, so a
  // later submission tries again.
  GameCenterAchievement achievement = (*earnedAchievementCache)[identifier];
  // The flag goes on the copy, so the cached entry keeps its own value.
  achievement.showsCompletionBanner = true;
  kit->reportAchievement(achievement, [&](const GameCenterError* error) {
    // The rollback needs a cache to write into, and reset() and resetAchievements() drop it. A
    // known achievement gets its previous percentage back; a new one is removed, as an entry left
    // behind would block the retry.
    if (error && earnedAchievementCache) {
      if (known)
        (*earnedAchievementCache)[identifier] = previous;
      else
        earnedAchievementCache->erase(identifier);
    }
    // The delegate gets a pointer to a local of this call, so it must copy what it wants to keep.
    callDelegateOnMainThread([&achievement, error](GameCenterManagerDelegate& d) {
      d.achievementSubmitted(&achievement, error);
    });
  });
}

void GameCenterManager::reloadHighScoresForCategory(const std::string& category) {
  LocalGameKit::instance()->loadScores(
      category, 1, 1,
      [this](const GameCenterLeaderboard& leaderboard, const GameCenterError* error) {
        callDelegateOnMainThread([&leaderboard, error](GameCenterManagerDelegate& d) {
          d.reloadScoresComplete(&leaderboard, error);
        });
      });
}

void GameCenterManager::resetAchievements() {
  // The cache goes first, even if the kit then fails; the next submission reads whatever the
  // record still holds.
  earnedAchievementCache.reset();
  LocalGameKit::instance()->resetAchievements([this](const GameCenterError* error) {
    callDelegateOnMainThread(
        [error](GameCenterManagerDelegate& d) { d.achievementResetResult(error); });
  });
}

void GameCenterManager::mapPlayerIDtoPlayer(const std::string& playerID) {
  LocalGameKit::instance()->loadPlayers(
      {playerID}, [&](const std::vector<GameCenterPlayer>& players, const GameCenterError* error) {
        // An unknown ID gives the delegate a null player together with a null error, so a null
        // error alone does not mean that a player was found.
        const GameCenterPlayer* match = nullptr;
        for (const GameCenterPlayer& player : players) {
          if (player.playerID == playerID) match = &player;
        }
        callDelegateOnMainThread([match, error](GameCenterManagerDelegate& d) {
          d.mappedPlayerIDToPlayer(match, error);
        });
      });
}

void GameCenterManager::callDelegateOnMainThread(
    const std::function<void(GameCenterManagerDelegate&)>& call) {
  // The local services complete on the calling thread, which is the main one.
  callDelegate(call);
}

void GameCenterManager::callDelegate(const std::function<void(GameCenterManagerDelegate&)>& call) {
  QUARVL_ASSERT(isMainThread());
  if (delegate) call(*delegate);
}
