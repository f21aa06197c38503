#pragma once

#include <string>

#include "Misc/Vector2D.h"
#include "Shell/GameScreen.h"
#include "Shell/InputListener.h"

// Stands in until the screen itself is built: it keeps what it was made
// with, shows a plain panel and closes on a tap or on A, B, X or pause, so
// that the control help at the start of the tutorial does not hold the level.
class SlideshowScreen : public GameScreen, public InputListener {
 public:
  SlideshowScreen(const Vector2D& alignment, const std::string& slideList);
  ~SlideshowScreen() override;
  void loadContent() override;
  void unloadContent() override;
  void draw(float dt) override;

  void touchUpdate(const TouchList& touches) override;
  void buttonUpdate(int button, bool pressed, bool wasPressed) override;
  void resetInput() override {}

  Vector2D alignment;
  std::string slideList;

 private:
  bool touched;
};
