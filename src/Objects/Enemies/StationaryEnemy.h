#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

// Stands in until the enemies are built: a stationary enemy (kind 30) that only
// keeps its place.
class StationaryEnemy : public Enemy {
 public:
  StationaryEnemy(const Vector2D& startPosition, const Vector2D& startSize, const PropertyMap&) {
    kind = 30;
    position = startPosition;
    size = startSize;
  }
};
