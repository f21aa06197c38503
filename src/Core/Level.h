#pragma once

#include <string>
#include <vector>

// One level of the game flow. Its state is derived from the achievements by
// the unlock pass and never stored.
struct Level {
  static constexpr int Locked = 0;
  static constexpr int Unlocked = 1;
  static constexpr int Completed = 2;

  std::string name;
  std::string title;
  std::string filename;                   // the level's TMX file
  std::vector<std::string> requirements;  // names of achievements it needs
  int state = Locked;
  std::string dlcId;
  std::string leaderboardId;  // the level time is reported under it; empty: not reported
};
