#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"
#include "Objects/GameObject.h"

class Sound;

// An unseen source (kind 23, a plain object) that lets go of a bouncing
// object every few seconds: a boulder or ball that flies off with a start
// velocity, is pulled by a constant acceleration, rebounds from the walls
// with nine tenths of its speed, turns its frames as it rolls, hits the hero
// and vanishes when a blocked move brings it onto vanishing cells (flag 20).
//
// Level properties: "image" (the objects' sheet, which the source keeps),
// "velocity" ("x,y", tiles per second; 5,0), "acceleration" ("x,y"; 0,50),
// "animationSpeed" (frames per tile rolled; 3), "delay" (seconds; 5) and
// "sound" (a rebound and a vanishing). Neither can be beaten. The source
// saves active, visible and the time to the next release.
class BouncingObjectSource : public GameObject {
 public:
  class BouncingObject;

  BouncingObjectSource(const Vector2D& startPosition, const PropertyMap& properties);
  ~BouncingObjectSource() override;

  void update(float dt, LevelContext* level) override;
  int32_t savedValueCount() override;
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  float getShotTimer() const { return shotTimer; }
  float getDelay() const { return delay; }
  Vector2D getVelocity() const { return velocity; }
  Vector2D getAcceleration() const { return acceleration; }
  float getAnimationSpeed() const { return animationSpeed; }
  Sound* getBounceSound() const { return bounceSound; }

 private:
  float delay;
  float shotTimer;
  Vector2D velocity;
  Vector2D acceleration;
  float animationSpeed;
  Sound* bounceSound;
};

// One object in flight (kind 22), with its source's sheet and sound,
// borrowed. Never saved.
class BouncingObjectSource::BouncingObject : public Enemy {
 public:
  BouncingObject(const Vector2D& startPosition, const Vector2D& startVelocity,
                 const Vector2D& pull, FrameList* sheet, float framesPerTile, Sound* sound);
  ~BouncingObject() override;

  void update(float dt, LevelContext* level) override;

  Vector2D getVelocity() const { return velocity; }
  float getFrameTime() const { return frameTime; }

 private:
  void turnFrames(float dt);
  // A cut-off move pushes the object back by the part that was cut off and
  // turns its speed round; true when it still had speed to bounce with.
  static bool rebound(float wanted, float made, float& coordinate, float& speed, float stopBelow);

  Vector2D velocity;
  Vector2D acceleration;
  float frameTime;
  float animationSpeed;
  Sound* bounceSound;
};
