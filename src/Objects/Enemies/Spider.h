#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

// Stands in until the enemies are built: a spider (kind 29) that only
// keeps its place.
class Spider : public Enemy {
 public:
  Spider(const Vector2D& startPosition, const Vector2D& startSize, const PropertyMap&) {
    kind = 29;
    position = startPosition;
    size = startSize;
  }
};
