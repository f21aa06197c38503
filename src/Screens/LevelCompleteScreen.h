#pragma once

#include <string>

#include "Misc/Vector2D.h"
#include "Shell/GameScreen.h"

// Stands in until the screen itself is built: it keeps what it was made
// with and shows a plain panel.
class LevelCompleteScreen : public GameScreen {
 public:
  LevelCompleteScreen(int score, int seconds);
  void draw(float dt) override;
  int score;
  int seconds;
};
