#pragma once

#include <string>
#include <vector>

// What a condition of an achievement waits for. The numbers are the kinds'
// codes; the words are those of the content files and the progress records.
enum class ConditionKind : int {
  Level = 0,        // a level, by identifier "stage.level", completed
  Treasure = 1,     // a treasure, by name, found
  Achievement = 2,  // another achievement, by name, achieved
  LevelScore = 3,   // as a constraint: the level score at least the value
  GameScore = 4,    // the game score at least the value
  Time = 5,         // as a constraint: the level time at most the value in seconds
  Lives = 6,        // as a constraint: the lives left at least the value
};

const char* conditionKindWord(ConditionKind kind);
// False, and the kind left as it is, for a word that names no kind.
bool conditionKindFromWord(const std::string& word, ConditionKind& kind);

// One condition of an achievement. Level and treasure conditions may carry
// constraints: further tests that must hold when a game event satisfies them.
// Constraints keep no state of their own.
struct AchievementCondition {
  ConditionKind kind = ConditionKind::Level;
  std::string target;  // a level identifier, a treasure or achievement name, or a number
  int value = 0;       // the leading integer of the target; 0 when it starts with none
  bool satisfied = false;
  std::vector<AchievementCondition> constraints;
};
