#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

// One stop of the level's guided camera tour: an invisible point with a
// "sequence" number (its place in the tour; none without one) and a
// "time". In its first update it hands the stop to the level, which orders
// the stops and flies the camera along them when a tour starts. Nothing is
// saved: the stops register anew in the first update after a restore.
class GuidedTour : public GameObject {
 public:
  GuidedTour(const Vector2D& centre, const PropertyMap& properties);

  void update(float dt, LevelContext* level) override;

  int getSequence() const { return sequence; }
  float getTime() const { return time; }
  bool isStepAdded() const { return stepAdded; }

 private:
  bool stepAdded;
  int sequence;  // -1: no stop
  float time;
};
