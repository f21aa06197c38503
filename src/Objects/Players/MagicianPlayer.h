#pragma once

#include "Objects/Players/Player.h"

// Stands in until the heroes are built: the magician hero, whose attacks
// break smashable objects.
class MagicianPlayer : public Player {
 public:
  explicit MagicianPlayer(const Vector2D& startPosition);
  bool isMagician() const override { return true; }
  bool canSmash() const override { return true; }
};
