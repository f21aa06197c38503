#include "Core/LevelManager.h"

LevelManager::LevelManager(const std::string& levelFile) : levelFile(levelFile) {}
