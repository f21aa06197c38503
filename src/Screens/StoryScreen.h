#pragma once

#include <string>

#include "Misc/Vector2D.h"
#include "Shell/GameScreen.h"

// Stands in until the screen itself is built: it keeps what it was made
// with and shows a plain panel.
class StoryScreen : public GameScreen {
 public:
  StoryScreen(const Vector2D& alignment, const std::string& slideList, bool toMap);
  void draw(float dt) override;
  Vector2D alignment;
  std::string slideList;
  bool toMap;
};
