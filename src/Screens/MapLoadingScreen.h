#pragma once

#include "Shell/GameScreen.h"

// Shows a loading panel and, once it is active and the only screen left,
// moves on.
class MapLoadingScreen : public GameScreen {
 public:
  MapLoadingScreen();
  void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
              bool popupAbove) override;
  void draw(float dt) override;

 private:
  bool done;
};
