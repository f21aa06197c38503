#pragma once

#include <cstdint>

#include "Misc/Vector2D.h"

// One stop of the guided camera tour: a guided-tour object hands it once to
// the level context; the level orders the stops by sequence and rewrites
// their times for its tour.
struct TourStep {
  int32_t sequence;
  Vector2D position;  // tiles
  float time;         // seconds
};
