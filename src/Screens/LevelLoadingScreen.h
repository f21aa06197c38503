#pragma once

#include <string>

#include "Shell/GameScreen.h"

// Shows a loading panel and, once it is active and the only screen left,
// starts its level.
class LevelLoadingScreen : public GameScreen {
 public:
  LevelLoadingScreen(const std::string& stage, const std::string& level, int mode);
  void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
              bool popupAbove) override;
  void draw(float dt) override;

  std::string stage;
  std::string level;
  int mode;

 private:
  bool started;
};
