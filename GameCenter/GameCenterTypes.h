#pragma once

#include <string>
#include <vector>

// What the Game Center services hand back: an error, an achievement, a score,
// a leaderboard's scores, a player.
struct GameCenterError {
  enum Code {
    NotAuthenticated = 1,  // the local player has not signed in
    InvalidParameter = 2,  // an empty or malformed identifier
    StoreFailed = 3,       // the record in the data folder could not be written
  };
  Code code = NotAuthenticated;
  std::string message;
};

struct GameCenterAchievement {
  std::string identifier;
  double percentComplete = 0.0;
  bool showsCompletionBanner = false;
};

struct GameCenterScore {
  std::string category;  // the leaderboard's identifier
  long long value = 0;
  std::string playerID;
  int rank = 0;
};

struct GameCenterLeaderboard {
  std::string category;
  std::vector<GameCenterScore> scores;
};

struct GameCenterPlayer {
  std::string playerID;
  std::string alias;
};
