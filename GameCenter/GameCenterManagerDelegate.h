#pragma once

#include "GameCenter/GameCenterTypes.h"

// Receives the results of the Game Center manager, always on the main
// thread. Every method is optional: the defaults drop the result. A null
// error means success.
class GameCenterManagerDelegate {
 public:
  virtual ~GameCenterManagerDelegate() {}

  virtual void processGameCenterAuth(const GameCenterError* error) {}
  virtual void scoreReported(const GameCenterError* error) {}
  virtual void reloadScoresComplete(const GameCenterLeaderboard* leaderboard,
                                    const GameCenterError* error) {}
  virtual void achievementSubmitted(const GameCenterAchievement* achievement,
                                    const GameCenterError* error) {}
  virtual void achievementResetResult(const GameCenterError* error) {}
  virtual void mappedPlayerIDToPlayer(const GameCenterPlayer* player,
                                      const GameCenterError* error) {}
};
