#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

// Stands in until the enemies are built: a jumping enemy (kind 28) that only
// keeps its place.
class JumpingEnemy : public Enemy {
 public:
  JumpingEnemy(const Vector2D& startPosition, const Vector2D& startSize, const PropertyMap&) {
    kind = 28;
    position = startPosition;
    size = startSize;
  }
};
