#pragma once

#include <string>

#include "Misc/Vector2D.h"
#include "Shell/GameScreen.h"

// Stands in for the picture screen until it is built.
class ImageScreen : public GameScreen {
 public:
  ImageScreen(const Vector2D& alignment, const std::string& imageName);
  void draw(float dt) override;

  Vector2D alignment;
  std::string imageName;
};
