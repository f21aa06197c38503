#include "Core/GameManager.h"

GameManager::GameManager(const std::string&, const std::string&, const std::string&) {}

void GameManager::setCurrentLevel(const std::string& stage, const std::string& level) {
  currentStage = stage;
  currentLevel = level;
}

std::string GameManager::getCurrentLevelFile() const { return "levels/" + currentLevel + ".tmx"; }
