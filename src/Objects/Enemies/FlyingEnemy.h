#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

// Stands in until the enemies are built: a flying enemy (kind 26) that only
// keeps its place.
class FlyingEnemy : public Enemy {
 public:
  FlyingEnemy(const Vector2D& startPosition, const Vector2D& startSize, const PropertyMap&) {
    kind = 26;
    position = startPosition;
    size = startSize;
  }
};
