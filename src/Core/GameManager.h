#pragma once

#include <string>

// Stands in for the progress model until it is built: it only remembers the
// current stage and level.
class GameManager {
 public:
  GameManager(const std::string& gameFlowFile, const std::string& treasuresFile,
              const std::string& achievementsFile);

  void setCurrentLevel(const std::string& stage, const std::string& level);
  std::string getCurrentLevelFile() const;
  std::string getCurrentStageName() const { return currentStage; }
  std::string getCurrentLevelName() const { return currentLevel; }
  bool isFinalLevel() const { return false; }
  bool isCurrentLevelCompleted() const { return false; }

 private:
  std::string currentStage;
  std::string currentLevel;
};
