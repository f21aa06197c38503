#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

// Stands in until the enemies are built: a arrow thrower (kind 20) that only
// keeps its place.
class ArrowThrower : public Enemy {
 public:
  ArrowThrower(const Vector2D& startPosition, const PropertyMap&) {
    kind = 20;
    position = startPosition;
  }
};
