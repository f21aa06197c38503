#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Core/Achievement.h"
#include "Core/LevelStats.h"
#include "Core/Stage.h"

class LevelManager;
class ProgressHost;
class XmlDocument;
struct _xmlNode;

// The progress model of the game: the stages and levels of the game flow, the
// achievements that unlock them, the current and furthest positions in the
// flow, and the progress that lasts from level to level (coins, lives,
// energies, tours, the objects collected in each level), with the record
// stream that saves all of it.
//
// GameManager.cpp holds the flow, the unlocks and the skip rules;
// GameManagerContent.cpp the content readers; GameManagerEvents.cpp the game
// events that satisfy conditions; GameManagerProgress.cpp the progress fields
// and the record stream.
class GameManager {
 public:
  // Reads the three content files (plain content names) and derives the
  // unlocks; both positions start at the last open level. Content errors stop
  // the program with an assertion. A null host is the standard one (Game).
  GameManager(const std::string& gameFlowFile, const std::string& treasureFile,
              const std::string& achievementFile, ProgressHost* host = nullptr);
  virtual ~GameManager();
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // The progress record stream. save writes it whole; the result says whether
  // the stream took every byte. load reads the whole stream first and applies
  // it only when it is complete: on a damaged or cut stream it returns false
  // and the model is exactly as it was.
  virtual bool save(std::ostream& stream);
  virtual bool load(std::istream& stream);
  // Reads a progress stream without applying it, leaving the stream just
  // after it; false when it is damaged or incomplete.
  static bool skipStream(std::istream& stream);

  // Game flow.
  void updateUnlocks();
  void setLevelState(const std::string& stage, const std::string& level, int state);
  // Marks the achievements whose conditions are all satisfied; with report 1
  // the newly achieved ones that have a Game Center name are reported.
  void updateAchievements(int report);
  Stage* findStage(const std::string& name);
  Level* findLevel(const std::string& stage, const std::string& level);
  // Stops the program with the assertion "false" for a level not in the flow.
  void setCurrentLevel(const std::string& stage, const std::string& level);
  std::string getCurrentStageName() const;
  std::string getCurrentLevelName() const;
  std::string getCurrentLevelTitle() const;
  std::string getCurrentLevelFile() const;
  std::string getFurthestLevelTitle() const;
  int getCurrentStage() const { return currentStage; }
  int getCurrentLevel() const { return currentLevel; }
  int getFurthestStage() const { return furthestStage; }
  int getFurthestLevel() const { return furthestLevel; }
  bool canSkipLevel();
  bool skipLevel();
  bool isFinalLevel() const;
  bool isCurrentLevelCompleted() const;

  // Achievements and game events.
  bool isAchieved(const std::string& name) const;
  // The current level was completed; its time, lives and score decide the
  // constraints. The level's completion time goes to its leaderboard.
  void levelCompleted(const LevelStats& stats);
  void levelCompleted(const LevelManager* level);
  void treasureFound(const std::string& name, const LevelStats& stats);
  void treasureFound(const std::string& name, const LevelManager* level);
  // Marks the achievement of that name achieved (adding it when no achievement
  // carries the name); false when one of that name was achieved already.
  bool unlockAchievement(const std::string& name);

  // Progress.
  int32_t getScore() const { return score; }
  // Adds coins (negative to spend), saturating at the int32 limits.
  void addScore(int32_t amount);
  int32_t getLives() const { return lives; }
  void setLives(int32_t value) { lives = value; }
  int32_t getTours() const { return tours; }
  void addTours(int32_t amount);

  std::vector<Stage> stages;
  std::vector<Achievement> achievements;
  // Level TMX file name to the persistent ids of the objects taken in it.
  std::map<std::string, std::set<int32_t>> collectedItems;

  int32_t tapjoyPoints;
  int32_t energyLimit;
  int32_t fighterEnergy;
  int32_t magicianEnergy;
  float magicianPeakJumpAcceleration;
  bool noPlays;
  int32_t facebookBonusTaken;

  ProgressHost* host;

 private:
  void loadGameFlow(const std::string& file);
  void loadStage(const XmlDocument& document, _xmlNode* element);
  void loadLevelEntry(const XmlDocument& document, _xmlNode* element, Stage& stage);
  void loadConditions(const XmlDocument& document, _xmlNode* element,
                      std::vector<AchievementCondition>& conditions);
  void loadTreasureAchievements(const std::string& file);
  void loadAchievementDefinitions(const std::string& file);

  void updateFurthestLevel();
  void scoreChanged();
  bool isValidPosition(int stage, int level) const;
  std::string levelIdentifier(int stage, int level) const;

  int32_t score;
  int32_t lives;
  int32_t currentStage;
  int32_t furthestStage;
  int32_t currentLevel;
  int32_t furthestLevel;
  int32_t tours;
};
