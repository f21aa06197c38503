#pragma once

#include "Shell/GameScreen.h"

class LevelManager;

// The screen a level is played on. It owns its level manager.
class LevelScreen : public GameScreen {
 public:
  explicit LevelScreen(LevelManager* levelManager);
  ~LevelScreen() override;

  void loadContent() override;
  void unloadContent() override;
  void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
              bool popupAbove) override;
  void draw(float dt) override;

  LevelManager* levelManager;
  bool showControlsOnStart;  // the tutorial shows the control slides once
};
