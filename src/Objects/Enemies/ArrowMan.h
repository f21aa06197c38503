#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

// Stands in until the enemies are built: a arrow man (kind 21) that only
// keeps its place.
class ArrowMan : public Enemy {
 public:
  ArrowMan(const Vector2D& startPosition, const Vector2D& startSize, const PropertyMap&) {
    kind = 21;
    position = startPosition;
    size = startSize;
  }
};
