#pragma once

#include <string>

class LevelContext;

// Stands in for the level until it is built: it only knows its file. The
// progress model reads the level's time, lives and score through the three
// getters when the level is completed or a treasure is found in it.
class LevelManager {
 public:
  explicit LevelManager(const std::string& levelFile);

  void loadLevel() {}
  void unloadLevel() {}
  void update(float) {}
  void draw() {}
  void stopSoundSources() {}
  int getScore() const { return 0; }
  int getLives() const { return 0; }
  float getTime() const { return 0.0f; }
  // The running level's context, which the heroes read while they are built.
  LevelContext* getContext() const { return nullptr; }

  std::string levelFile;
};
