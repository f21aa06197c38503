#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameCenter/GameCenterTypes.h"

// The desktop's Game Center: one local player who signs in at once, and the
// player's best score per leaderboard and achievements, kept in
// "gamecenter.dat" in the data folder (rewritten through a temporary file, so
// a crash never loses the last good record). Nothing goes over the network.
// Every completion runs before the call returns.
class LocalGameKit {
 public:
  typedef std::function<void(const GameCenterError*)> Completion;

  static LocalGameKit* instance();

  // Whether Game Center exists at all; the player can turn it off (--no-game-center).
  bool isPresent() const { return present; }
  void setPresent(bool value) { present = value; }

  const GameCenterPlayer& localPlayer() const { return player; }
  bool isAuthenticated() const { return authenticated; }
  void authenticate(const Completion& done);
  // Signs the player out again (tests).
  void signOut() { authenticated = false; }

  // Keeps the score when it beats the best of its leaderboard.
  void reportScore(const GameCenterScore& score, const Completion& done);
  void loadAchievements(const std::function<void(const std::vector<GameCenterAchievement>&,
                                                 const GameCenterError*)>& done);
  void reportAchievement(const GameCenterAchievement& achievement, const Completion& done);
  void resetAchievements(const Completion& done);
  // The scores of ranks first to last of a leaderboard (the local player's best is rank 1).
  void loadScores(
      const std::string& category, int first, int last,
      const std::function<void(const GameCenterLeaderboard&, const GameCenterError*)>& done);
  void loadPlayers(const std::vector<std::string>& playerIDs,
                   const std::function<void(const std::vector<GameCenterPlayer>&,
                                            const GameCenterError*)>& done);

  // What the leaderboard and achievement views list, read from the record.
  std::map<std::string, long long> bestScores() const;
  std::map<std::string, double> achievements() const;

  // The record's path in the data folder; empty when that has none.
  static std::string storePath();
  static bool isValidIdentifier(const std::string& identifier);

 private:
  struct Store {
    std::map<std::string, long long> scores;
    std::map<std::string, double> achievements;
    bool damaged = false;
    std::string damagedBytes;  // the file as it was read, kept aside before it is replaced
  };

  LocalGameKit();
  static Store load();
  static bool save(const Store& store, GameCenterError& error);
  bool checkSignedIn(GameCenterError& error) const;
  // True when the player is signed in and the identifier is sound; otherwise
  // the completion gets the error.
  bool canReport(const std::string& identifier, const char* what, const Completion& done) const;

  bool present;
  bool authenticated;
  GameCenterPlayer player;
};
