#pragma once

#include "Core/Animation.h"
#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

class Sound;

// A block (kind 24) that hangs still until the hero under control passes
// below it within reach, then drops, hitting the hero while it falls. On the
// ground it bursts into particles, plays its landing (if any) and vanishes;
// after a while it hangs at its starting point again, once the hero is far
// from where it landed. It cannot be beaten.
//
// Level properties: "image" with "idleAnimation", "fallAnimation" and
// "hitAnimation" (slash specifications "first-last/rate"; the last two are
// optional), "fallAcceleration" (40 tiles/s²), "fallMaxSpeed" (20 tiles/s),
// "fallTriggerDistance" (8 tiles), "resurrectionTime" (5 s; 0 = never comes
// back), "resurrectDistance" (30 tiles), "brickParticleImage" (the burst;
// "objects/sand_cloud.png"), "fallSound" and "hitSound".
//
// Saved: visible, active, waiting to come back, position, velocity, the
// waiting time and the distance. A block saved in mid-air comes back
// hanging where it was and falls on from there.
class FallingBlock : public Enemy {
 public:
  // The size the level gives is not used: the block takes its frames' size.
  FallingBlock(const Vector2D& startPosition, const Vector2D& levelSize,
               const PropertyMap& properties);
  ~FallingBlock() override;

  void update(float dt, LevelContext* level) override;
  int32_t savedValueCount() override;
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  const Animation& getAnimation() const { return animation; }
  int getIdleSequence() const { return idleSequence; }
  int getFallSequence() const { return fallSequence; }
  int getHitSequence() const { return hitSequence; }
  Vector2D getVelocity() const { return velocity; }
  bool isFalling() const { return falling; }
  bool isWaitingToResurrect() const { return waitingToResurrect; }
  float getResurrectionTimer() const { return resurrectionTimer; }
  Vector2D getStartPosition() const { return startPosition; }

 private:
  void waitToComeBack(float dt, LevelContext* level);
  void watchForHero(LevelContext* level);
  void fall(float dt, LevelContext* level);
  void vanish();

  Animation animation;
  int32_t idleSequence;
  int32_t fallSequence;
  int32_t hitSequence;
  Vector2D velocity;
  float fallAcceleration;
  float fallMaxSpeed;
  float fallTriggerDistance;
  bool falling;
  Vector2D startPosition;
  float resurrectionTimer;
  float resurrectionTime;
  float resurrectDistance;
  bool waitingToResurrect;
  FrameList* brickParticles;
  Sound* fallSound;
  Sound* hitSound;
};
