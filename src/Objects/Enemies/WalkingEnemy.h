#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

// Stands in until the enemies are built: a walking enemy (kind 8) that only
// keeps its place.
class WalkingEnemy : public Enemy {
 public:
  WalkingEnemy(const Vector2D& startPosition, const PropertyMap&) {
    kind = 8;
    position = startPosition;
  }
};
