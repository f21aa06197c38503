#pragma once

#include <string>

#include "Misc/Vector2D.h"
#include "Shell/GameScreen.h"

// Stands in until the screen itself is built: it keeps what it was made
// with and shows a plain panel.
class ShopScreen : public GameScreen {
 public:
  ShopScreen(const std::string& shopList);
  void draw(float dt) override;
  std::string shopList;
};
