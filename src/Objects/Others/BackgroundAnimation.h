#pragma once

#include "Misc/PathFollower.h"
#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class Animation;

// Decor of the level ("backAnim"): a sprite animation of "image" at "fps"
// (8) that plays over and over ("loop" "true") or once after every pause of
// "minWaitInterval" to "maxWaitInterval" whole seconds. It stays where it
// was placed (mirrored with "direction" "left"), or, with "flying" "true",
// wanders at "speed" (1) tiles a second along a smooth random path of way
// points "splineLength" (3) tiles apart inside its rectangle in the level
// (the curve through them bends out past an edge by a fraction of a tile),
// facing the way it flies. Nothing touches it and nothing of it is saved.
// Runs only near the camera. Kind 0.
class BackgroundAnimation : public GameObject {
 public:
  // position and size of the level's rectangle, in tiles.
  BackgroundAnimation(const Vector2D& position, const Vector2D& size, const PropertyMap& properties);
  ~BackgroundAnimation() override;

  void update(float dt, LevelContext* level) override;

  Animation* getAnimation() const { return animation; }
  float getWaitTimer() const { return waitTimer; }
  float getMinWaitInterval() const { return minWaitInterval; }
  float getMaxWaitInterval() const { return maxWaitInterval; }
  bool isFlying() const { return flying; }
  float getSpeed() const { return speed; }
  float getSplineLength() const { return splineLength; }
  // The flight area: left, top, right, bottom in tiles.
  float getFlightMinX() const { return flightMinX; }
  float getFlightMinY() const { return flightMinY; }
  float getFlightMaxX() const { return flightMaxX; }
  float getFlightMaxY() const { return flightMaxY; }
  const PathFollower& getPath() const { return path; }

 private:
  void fly(float dt);
  // Queues random way points until the path holds four.
  void extendPath();
  float nextWait() const;

  Animation* animation;  // owned, with its sheet
  float minWaitInterval;
  float maxWaitInterval;
  float waitTimer;
  bool facesLeft;
  bool flying;
  bool allowRotation;
  float flightMinY;
  float flightMaxY;
  float flightMinX;
  float flightMaxX;
  float speed;
  PathFollower path;
  float flightDirection;  // +1 while the path heads right, -1 while it heads left
  float splineLength;
};
