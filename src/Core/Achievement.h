#pragma once

#include <string>
#include <vector>

#include "Core/AchievementCondition.h"

// An achievement of the game: achieved once all its conditions are satisfied
// (one without conditions counts as having them all). Levels unlock when the
// achievements they require are achieved.
struct Achievement {
  std::string name;
  std::string gameCenterId;  // the name it is reported under; empty: never reported
  bool achieved = false;
  std::vector<AchievementCondition> conditions;

  bool allConditionsSatisfied() const;
};
