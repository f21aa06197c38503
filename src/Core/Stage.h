#pragma once

#include <string>
#include <vector>

#include "Core/Level.h"

// One stage of the game flow: a group of levels on the map. Its state is
// derived by the unlock pass: 0 when none of its levels is unlocked, 2 when
// all are completed, 3 (open) otherwise.
struct Stage {
  static constexpr int Locked = 0;
  static constexpr int Unlocked = 1;
  static constexpr int Completed = 2;
  static constexpr int Open = 3;

  std::string name;
  std::string title;
  std::vector<Level> levels;  // never empty
  int state = Unlocked;
};
