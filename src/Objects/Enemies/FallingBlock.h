#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

// Stands in until the enemies are built: a falling block (kind 24) that only
// keeps its place.
class FallingBlock : public Enemy {
 public:
  FallingBlock(const Vector2D& startPosition, const Vector2D& startSize, const PropertyMap&) {
    kind = 24;
    position = startPosition;
    size = startSize;
  }
};
