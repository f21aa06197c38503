/*
 * Tests conditions up to the first unsatisfied one; achieved stays untouched.
 */
#include "Core/Achievement.h"

bool Achievement::allConditionsSatisfied() const {
  for (const AchievementCondition& condition : conditions) {
    if (!condition.satisfied) return false;
  }
  return true;
}
