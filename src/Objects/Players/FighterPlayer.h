#pragma once

#include "Objects/Players/Player.h"

// Stands in until the heroes are built: the fighter hero.
class FighterPlayer : public Player {
 public:
  explicit FighterPlayer(const Vector2D& startPosition);
  bool isFighter() const override { return true; }
};
