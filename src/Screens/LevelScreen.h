#pragma once

#include "Shell/GameScreen.h"

class Hud;
class LevelManager;

// The screen a level is played on. It owns the level manager it is given
// and the HUD it makes when it loads, runs the level while it is the active
// screen with the focus (a popup above freezes the level and silences its
// sound sources), draws the level, then the HUD and the game pad, and shows
// the control help once at the start of the tutorial.
class LevelScreen : public GameScreen {
 public:
  explicit LevelScreen(LevelManager* levelManager);
  ~LevelScreen() override;

  void loadContent() override;
  void unloadContent() override;
  void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
              bool popupAbove) override;
  void draw(float dt) override;

  Hud* getHud() const { return hud; }

  LevelManager* levelManager;
  Hud* hud;
  bool showControlsOnStart;  // the tutorial shows the control slides once
};
