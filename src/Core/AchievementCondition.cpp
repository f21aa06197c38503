/*
 * Maps condition kinds to their words and back through one table, searched in order both ways, so
 * the two directions cannot disagree.
 */
#include "Core/AchievementCondition.h"

namespace {

struct KindWord {
  ConditionKind kind;
  const char* word;
};

// A kind missing from this table would be written as "level" and read back as Level.
const KindWord kindWords[] = {
    {ConditionKind::Level, "level"},           {ConditionKind::Treasure, "treasure"},
    {ConditionKind::Achievement, "achievement"}, {ConditionKind::LevelScore, "levelScore"},
    {ConditionKind::GameScore, "gameScore"},   {ConditionKind::Time, "time"},
    {ConditionKind::Lives, "lives"},
};

}  // namespace

const char* conditionKindWord(ConditionKind kind) {
  for (const KindWord& k : kindWords) {
    if (k.kind == kind) return k.word;
  }
  return "level";
}

bool conditionKindFromWord(const std::string& word, ConditionKind& kind) {
  for (const KindWord& k : kindWords) {
    if (word == k.word) {
      kind = k.kind;
      return true;
    }
  }
  return false;
}
