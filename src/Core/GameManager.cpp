/*
 * Works out which stages and levels are open from the conditions of the achievements, and tracks
 * the current and furthest positions in the flow. A satisfied condition is the source:
 * updateAchievements turns it into achievements, updateUnlocks rebuilds the level and stage states
 * from them, and updateFurthestLevel then picks the last open level. Run them in that order after
 * changing a condition, as skipLevel does.
 */
#include "Core/GameManager.h"

#include "Core/ProgressHost.h"
#include "Misc/Assert.h"
#include "Shell/ScreenManager.h"

GameManager::GameManager(const std::string& gameFlowFile, const std::string& treasureFile,
                         const std::string& achievementFile, ProgressHost* host)
    : tapjoyPoints(0),
      energyLimit(4),
      fighterEnergy(4),
      magicianEnergy(4),
      magicianPeakJumpAcceleration(-90.0f),
      noPlays(true),
      facebookBonusTaken(0),
      host(host ? host : ProgressHost::standard()),
      score(0),
      lives(3),
      currentStage(0),
      furthestStage(0),
      currentLevel(0),
      furthestLevel(0),
      tours(1) {
  // The order matters: updateUnlocks needs both the stages and the achievements, and
  // updateFurthestLevel reads the states it sets.
  loadGameFlow(gameFlowFile);
  loadTreasureAchievements(treasureFile);
  loadAchievementDefinitions(achievementFile);
  updateUnlocks();
  updateFurthestLevel();
  currentStage = furthestStage;
  currentLevel = furthestLevel;
}

GameManager::~GameManager() {}

// Joins the names as "stage.level", the form that level conditions use as target. The indices are
// not checked here, so they must be valid.
std::string GameManager::levelIdentifier(int stage, int level) const {
  return stages[stage].name + "." + stages[stage].levels[level].name;
}

// The sign is tested before the cast to size_t, and the stage before its levels are indexed.
bool GameManager::isValidPosition(int stage, int level) const {
  return stage >= 0 && static_cast<size_t>(stage) < stages.size() && level >= 0 &&
         static_cast<size_t>(level) < stages[stage].levels.size();
}

// Rebuilds the states in three passes: requirements open levels, satisfied level conditions
// complete them, and the levels then decide their stage. Completion must follow opening because
// setLevelState only changes unlocked levels.
void GameManager::updateUnlocks() {
  for (Stage& stage : stages) {
    bool anyUnlocked = false;
    for (Level& level : stage.levels) {
      bool unlocked;
      // A level without requirements waits for an achievement that carries the level's own name.
      if (level.requirements.empty()) {
        unlocked = isAchieved(level.name);
      } else {
        unlocked = true;
        for (const std::string& requirement : level.requirements) {
          if (!isAchieved(requirement)) unlocked = false;
        }
      }
      // A single empty requirement marks a level that is open from the start.
      if (level.requirements.size() == 1 && level.requirements[0].empty()) unlocked = true;
      level.state = unlocked ? Level::Unlocked : Level::Locked;
      if (unlocked) anyUnlocked = true;
    }
    stage.state = anyUnlocked ? Stage::Unlocked : Stage::Locked;
  }

  for (const Achievement& achievement : achievements) {
    for (const AchievementCondition& condition : achievement.conditions) {
      // One satisfied condition is enough to complete the level, even while the rest of its
      // achievement is unfinished.
      if (condition.kind != ConditionKind::Level || !condition.satisfied) continue;
      // The split is at the first dot, so a stage name must not contain one.
      size_t dot = condition.target.find('.');
      if (dot == std::string::npos) continue;
      setLevelState(condition.target.substr(0, dot), condition.target.substr(dot + 1),
                    Level::Completed);
    }
  }

  for (Stage& stage : stages) {
    // A stage without levels ends up completed, since nothing clears this.
    bool allCompleted = true;
    for (const Level& level : stage.levels) {
      if (level.state != Level::Completed) allCompleted = false;
    }
    if (allCompleted) {
      stage.state = Stage::Completed;
    } else if (stage.state != Stage::Locked) {
      // Unlocked is only an intermediate stage state: after this pass it has become Open or
      // Completed.
      stage.state = Stage::Open;
    }
  }
}

// Unknown, locked and already completed levels are left as they are.
void GameManager::setLevelState(const std::string& stage, const std::string& level, int state) {
  Level* found = findLevel(stage, level);
  if (found && found->state == Level::Unlocked) found->state = state;
}

// Achieving one achievement can satisfy a condition of another, so the scan steps back when that
// other one comes earlier. If entry 3 completes a condition of entry 0, the scan resumes at 0. It
// ends because each step back needs a newly achieved entry, and no entry is achieved twice.
void GameManager::updateAchievements(int report) {
  bool anyAchieved = false;
  size_t index = 0;
  while (index < achievements.size()) {
    size_t next = index + 1;
    Achievement& achievement = achievements[index];
    if (!achievement.achieved && achievement.allConditionsSatisfied()) {
      achievement.achieved = true;
      anyAchieved = true;
      if (report == 1 && !achievement.gameCenterId.empty()) {
        host->submitAchievement(achievement.gameCenterId);
      }
      const std::string name = achievement.name;
      bool restart = false;
      for (size_t other = 0; other < achievements.size(); ++other) {
        for (AchievementCondition& condition : achievements[other].conditions) {
          if (condition.kind != ConditionKind::Achievement || condition.satisfied ||
              condition.target != name) {
            continue;
          }
          condition.satisfied = true;
          // An earlier achievement may now be complete: look at it again.
          if (other <= index && !restart) {
            restart = true;
            next = other;
          }
        }
      }
    }
    index = next;
  }
  // Without a new achievement the states are not rebuilt, so a caller that satisfied only a level
  // condition must call updateUnlocks itself.
  if (anyAchieved) updateUnlocks();
}

Stage* GameManager::findStage(const std::string& name) {
  for (Stage& stage : stages) {
    if (stage.name == name) return &stage;
  }
  return nullptr;
}

// The pointer leads into the stage's vector and holds only until that vector or the stages are
// resized. Null means not found.
Level* GameManager::findLevel(const std::string& stageName, const std::string& levelName) {
  for (Stage& stage : stages) {
    if (stage.name != stageName) continue;
    for (Level& level : stage.levels) {
      if (level.name == levelName) return &level;
    }
  }
  return nullptr;
}

void GameManager::setCurrentLevel(const std::string& stageName, const std::string& levelName) {
  for (size_t s = 0; s < stages.size(); ++s) {
    if (stages[s].name != stageName) continue;
    for (size_t l = 0; l < stages[s].levels.size(); ++l) {
      if (stages[s].levels[l].name == levelName) {
        currentStage = static_cast<int32_t>(s);
        currentLevel = static_cast<int32_t>(l);
        return;
      }
    }
  }
  QUARVL_ASSERT(false);
}

std::string GameManager::getCurrentStageName() const { return stages[currentStage].name; }

std::string GameManager::getCurrentLevelName() const {
  return stages[currentStage].levels[currentLevel].name;
}

std::string GameManager::getCurrentLevelTitle() const {
  return stages[currentStage].levels[currentLevel].title;
}

std::string GameManager::getCurrentLevelFile() const {
  return stages[currentStage].levels[currentLevel].filename;
}

std::string GameManager::getFurthestLevelTitle() const {
  return stages[furthestStage].levels[furthestLevel].title;
}

// Later matches overwrite earlier ones, so the last unlocked level in flow order wins; completed
// levels do not count. With no unlocked level the result is the first level of the first stage.
void GameManager::updateFurthestLevel() {
  furthestStage = 0;
  furthestLevel = 0;
  for (size_t s = 0; s < stages.size(); ++s) {
    if (stages[s].state != Stage::Unlocked && stages[s].state != Stage::Open) continue;
    for (size_t l = 0; l < stages[s].levels.size(); ++l) {
      if (stages[s].levels[l].state == Level::Unlocked) {
        furthestStage = static_cast<int32_t>(s);
        furthestLevel = static_cast<int32_t>(l);
      }
    }
  }
}

bool GameManager::canSkipLevel() {
  updateFurthestLevel();
  // The first position is also the result when no level is open, so neither case can be skipped.
  if (furthestStage == 0 && furthestLevel == 0) return false;
  const std::string furthest = levelIdentifier(furthestStage, furthestLevel);
  // While a level screen exists, a skip is allowed only if the level being played is the furthest
  // one.
  if (ScreenManager::instance()->hasScreen("LevelScreen") &&
      furthest != levelIdentifier(currentStage, currentLevel)) {
    return false;
  }
  for (const Achievement& achievement : achievements) {
    for (const AchievementCondition& condition : achievement.conditions) {
      if (condition.kind != ConditionKind::Level || condition.target != furthest) continue;
      if (condition.satisfied) return false;
      if (achievement.name == "final_level" || achievement.name == "street_l2_complete") {
        return false;
      }
      // The level that unlock_pro depends on can be skipped only once that achievement is held.
      if (achievement.name == "unlock_pro" && !isAchieved("unlock_pro")) return false;
    }
  }
  // Also reached when no condition names the level; skipLevel then finds nothing to satisfy and
  // returns false.
  return true;
}

// Does not ask canSkipLevel, so the caller has to. The current position stays where it was; only
// the furthest one moves.
bool GameManager::skipLevel() {
  updateFurthestLevel();
  const std::string furthest = levelIdentifier(furthestStage, furthestLevel);
  // The level's own achievement (named by its identifier) is the one a skip
  // completes: it is what the next levels require. A challenge of the level
  // (an achievement child, earlier in the list) is never awarded by a skip;
  // only a level without an own achievement falls back to the first condition.
  bool hasOwn = false;
  for (const Achievement& achievement : achievements) {
    if (achievement.name == furthest) hasOwn = true;
  }
  AchievementCondition* chosen = nullptr;
  for (Achievement& achievement : achievements) {
    if (hasOwn && achievement.name != furthest) continue;
    for (AchievementCondition& condition : achievement.conditions) {
      if (condition.kind == ConditionKind::Level && !condition.satisfied &&
          condition.target == furthest) {
        chosen = &condition;
        break;
      }
    }
    if (chosen) break;
  }
  if (!chosen) return false;
  chosen->satisfied = true;
  updateAchievements(1);
  // Needed even after updateAchievements, which rebuilds the states only when something was newly
  // achieved.
  updateUnlocks();
  updateFurthestLevel();
  return true;
}

// The content decides: any level that is a target of the final_level achievement counts.
bool GameManager::isFinalLevel() const {
  const std::string current = levelIdentifier(currentStage, currentLevel);
  for (const Achievement& achievement : achievements) {
    if (achievement.name != "final_level") continue;
    for (const AchievementCondition& condition : achievement.conditions) {
      if (condition.kind == ConditionKind::Level && condition.target == current) return true;
    }
  }
  return false;
}

// Reads the conditions rather than the level's state, so a satisfied condition in any achievement
// for this level is enough.
bool GameManager::isCurrentLevelCompleted() const {
  const std::string current = levelIdentifier(currentStage, currentLevel);
  for (const Achievement& achievement : achievements) {
    for (const AchievementCondition& condition : achievement.conditions) {
      if (condition.kind == ConditionKind::Level && condition.satisfied &&
          condition.target == current) {
        return true;
      }
    }
  }
  return false;
}
