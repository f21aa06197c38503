#pragma once

#include <string>

// Stands in for the level until it is built: it only knows its file.
class LevelManager {
 public:
  explicit LevelManager(const std::string& levelFile);

  void loadLevel() {}
  void unloadLevel() {}
  void update(float) {}
  void draw() {}
  void stopSoundSources() {}

  std::string levelFile;
};
