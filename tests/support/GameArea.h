#pragma once

#include "Misc/IntRect.h"
#include "Shell/ScreenManager.h"

// Sets the screen manager's game area while it lives (environments and
// objects read its size when they are made) and puts the old one back.
class GameArea {
 public:
  GameArea(int width, int height) : previous(ScreenManager::instance()->rectangle) {
    ScreenManager::instance()->rectangle = IntRect(0, 0, width, height);
  }
  ~GameArea() { ScreenManager::instance()->rectangle = previous; }

 private:
  IntRect previous;
};
