#pragma once

#include <string>

#include "Screens/LoadingScreen.h"

// The loading screen before a level: it starts the level in its start mode
// (0 afresh, 1 then save the game, 2 then restore the saved level).
class LevelLoadingScreen : public LoadingScreen {
 public:
  LevelLoadingScreen(const std::string& stage, const std::string& level, int mode);

  std::string stageName;
  std::string levelName;
  int startMode;

 protected:
  void startNext() override;
};
