#pragma once

#include <string>

#include "Misc/Vector2D.h"
#include "Shell/GameScreen.h"

class DrawingShowcase;

// Stands in until the screen itself is built: it keeps what it was made
// with and shows a plain panel; the main menu also shows the drawing
// showcase, so that a player sees the graphics work.
class MenuScreen : public GameScreen {
 public:
  MenuScreen(const Vector2D& alignment, const std::string& menuFile, bool isMainMenu);
  ~MenuScreen() override;
  void loadContent() override;
  void unloadContent() override;
  void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen, bool popupAbove) override;
  void draw(float dt) override;
  Vector2D alignment;
  std::string menuFile;

 private:
  DrawingShowcase* showcase;
};
