#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

// Stands in until the enemies are built: a ground arrow (kind 27) that only
// keeps its place.
class GroundArrow : public Enemy {
 public:
  GroundArrow(const Vector2D& startPosition, const Vector2D& startSize, const PropertyMap&) {
    kind = 27;
    position = startPosition;
    size = startSize;
  }
};
