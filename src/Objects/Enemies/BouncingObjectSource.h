#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

// Stands in until the enemies are built: the source of bouncing objects
// (kind 23), a plain object that only keeps its place and spawns nothing yet.
class BouncingObjectSource : public GameObject {
 public:
  BouncingObjectSource(const Vector2D& startPosition, const PropertyMap&) {
    kind = 23;
    position = startPosition;
    visible = false;
  }
  void update(float, LevelContext*) override {}
};
