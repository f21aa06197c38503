#pragma once

#include <string>

// What the progress model tells the running game and asks of it: the
// version text it stores, the Game Center reports and the coin total. The
// standard host talks to Game; tests put their own in place.
class ProgressHost {
 public:
  virtual ~ProgressHost() = default;

  virtual std::string getVersion();
  // An achievement became achieved; the name is its Game Center name.
  virtual void submitAchievement(const std::string& gameCenterName);
  // A level was completed in the given whole seconds; the name is its leaderboard.
  virtual void reportScore(int score, const std::string& leaderboardName);
  virtual void coinsChanged(int total);

  // The host that talks to Game.
  static ProgressHost* standard();
};
