#pragma once

#include <string>

#include "Misc/Vector2D.h"
#include "Shell/GameScreen.h"

// Stands in until the screen itself is built: it keeps what it was made
// with and shows a plain panel.
class MapScreen : public GameScreen {
 public:
  MapScreen(const std::string& menuFile, const std::string& levelMenuFile);
  void draw(float dt) override;
  std::string menuFile;
  std::string levelMenuFile;
};
