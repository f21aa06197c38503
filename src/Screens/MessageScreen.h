#pragma once

#include <string>

#include "Misc/Vector2D.h"
#include "Shell/GameScreen.h"

// Stands in until the screen itself is built: it keeps what it was made
// with and shows a plain panel.
class MessageScreen : public GameScreen {
 public:
  MessageScreen(const Vector2D& alignment, const std::string& text);
  void draw(float dt) override;
  Vector2D alignment;
  std::string text;
};
