// The game events that satisfy achievement conditions: a level completed, a
// treasure found, an achievement unlocked by name. The game score's step is
// with the progress fields.
#include "Core/GameManager.h"
#include "Core/LevelManager.h"
#include "Core/ProgressHost.h"

namespace {

// Whether the constraints of a level or treasure condition hold for the
// level as it is now. Kinds a constraint cannot test always hold; a
// treasure's find does not test the level score.
bool constraintsHold(const AchievementCondition& condition, const LevelStats& stats,
                     bool testLevelScore) {
  for (const AchievementCondition& constraint : condition.constraints) {
    switch (constraint.kind) {
      case ConditionKind::Time:
        if (!(stats.time <= static_cast<float>(constraint.value))) return false;
        break;
      case ConditionKind::Lives:
        if (stats.lives < constraint.value) return false;
        break;
      case ConditionKind::LevelScore:
        if (testLevelScore && stats.score < constraint.value) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

// Marks every open condition of the kind and target whose constraints hold;
// true when any was marked.
bool markConditions(std::vector<Achievement>& achievements, ConditionKind kind,
                    const std::string& target, const LevelStats& stats) {
  bool marked = false;
  for (Achievement& achievement : achievements) {
    for (AchievementCondition& condition : achievement.conditions) {
      if (condition.kind != kind || condition.satisfied || condition.target != target) continue;
      if (constraintsHold(condition, stats, kind == ConditionKind::Level)) {
        condition.satisfied = true;
        marked = true;
      }
    }
  }
  return marked;
}

LevelStats statsOf(const LevelManager* level, int progressLives) {
  LevelStats stats;
  if (level) {
    stats.time = level->getTime();
    stats.lives = level->getLives();
    stats.score = level->getScore();
  } else {
    stats.lives = progressLives;
  }
  return stats;
}

// Whole seconds, truncated toward zero, kept inside the int range.
int wholeSeconds(float time) {
  if (!(time > 0.0f)) return 0;
  if (time >= 2147483647.0f) return 2147483647;
  return static_cast<int>(time);
}

}  // namespace

bool GameManager::isAchieved(const std::string& name) const {
  for (const Achievement& achievement : achievements) {
    if (achievement.achieved && achievement.name == name) return true;
  }
  return false;
}

void GameManager::levelCompleted(const LevelStats& stats) {
  const std::string identifier = levelIdentifier(currentStage, currentLevel);
  if (markConditions(achievements, ConditionKind::Level, identifier, stats)) updateAchievements(1);
  const std::string& leaderboard = stages[currentStage].levels[currentLevel].leaderboardId;
  if (!leaderboard.empty()) host->reportScore(wholeSeconds(stats.time), leaderboard);
}

void GameManager::levelCompleted(const LevelManager* level) {
  levelCompleted(statsOf(level, lives));
}

void GameManager::treasureFound(const std::string& name, const LevelStats& stats) {
  if (markConditions(achievements, ConditionKind::Treasure, name, stats)) updateAchievements(1);
}

void GameManager::treasureFound(const std::string& name, const LevelManager* level) {
  treasureFound(name, statsOf(level, lives));
}

bool GameManager::unlockAchievement(const std::string& name) {
  if (isAchieved(name)) return false;
  Achievement* found = nullptr;
  for (Achievement& achievement : achievements) {
    if (achievement.name == name) {
      found = &achievement;
      break;
    }
  }
  if (found) {
    found->achieved = true;
  } else {
    Achievement added;
    added.name = name;
    added.achieved = true;
    achievements.push_back(added);
  }
  updateUnlocks();
  updateAchievements(0);
  return true;
}
