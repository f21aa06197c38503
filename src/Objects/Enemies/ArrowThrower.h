#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

class Sound;

// An unseen bow in the wall (kind 20): every few seconds, for ever, it shoots
// a horizontal arrow from its place. Level properties: "image" (the arrows'
// sheet; frame 0 flies right), "speed" (tiles per second, negative to the
// left; 20), "delay" (seconds between shots; 5), "sound" (played at every
// shot). It cannot be beaten. Saved: active, visible and the time to the
// next shot.
class ArrowThrower : public Enemy {
 public:
  ArrowThrower(const Vector2D& startPosition, const PropertyMap& properties);
  ~ArrowThrower() override;

  void update(float dt, LevelContext* level) override;
  int32_t savedValueCount() override;
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  float getShotTimer() const { return shotTimer; }
  float getSpeed() const { return speed; }
  float getDelay() const { return delay; }
  FrameList* getArrowFrames() const { return arrowFrames; }

 private:
  FrameList* arrowFrames;
  float shotTimer;
  float speed;
  float delay;
  Sound* shotSound;
};
