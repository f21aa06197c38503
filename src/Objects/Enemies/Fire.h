#pragma once

#include "Objects/Enemy.h"

// Stands in until the enemies are built: a fire (kind 25) that only
// keeps its place.
class Fire : public Enemy {
 public:
  Fire(const Vector2D& startPosition, const Vector2D& startSize) {
    kind = 25;
    position = startPosition;
    size = startSize;
  }
};
