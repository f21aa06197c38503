#pragma once

#include <vector>

#include "Objects/Others/WaterStrip.h"

// A horizontal strip of running water ("creek_left", "creek_right"): the
// picture scrolls sideways at 0.4 of the flow velocity, and the strip is
// cut into slices that widen toward its middle and narrow again, so that
// the water looks squeezed at both ends. Updated and drawn every frame,
// near the camera or not. Kind 17.
class Creek : public WaterStrip {
 public:
  Creek(const Vector2D& centre, const Vector2D& size, const Vector2D& velocity, const PropertyMap& properties);

  void update(float dt, LevelContext* level) override;
  void draw(LevelContext* level) override;
};
