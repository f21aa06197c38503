#pragma once

#include <iosfwd>

#include "Core/Animation.h"
#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

class Sound;

// A creature (kind 28, "jumpingEnemy") that rests at its start height and
// leaps straight up and falls back to it: on its own beat ("jumpDelay", the
// first jump after a random part of it) or, with "moveTriggerDistance",
// whenever the hero goes up within that distance of its start. Every touch
// hurts the hero, except that with a "dieAnimation" an attack box that
// overlaps it kills it: it plays its dying animation and is gone for good.
//
// "idleAnimation", "jumpAnimation" and "dieAnimation" are animation
// specifications "sheet|rate|frames"; the first two are required.
class JumpingEnemy : public Enemy {
 public:
  enum Sequence { IDLE = 0, JUMP = 1, DIE = 2 };

  JumpingEnemy(const Vector2D& startPosition, const Vector2D& objectSize,
               const PropertyMap& properties);
  ~JumpingEnemy() override;

  void update(float dt, LevelContext* level) override;
  int32_t savedValueCount() override { return 8; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  const Animation& getAnimation() const { return animation; }
  Vector2D getVelocity() const { return velocity; }
  Vector2D getStartPosition() const { return startPosition; }
  float getJumpTimer() const { return jumpTimer; }
  float getJumpDelay() const { return jumpDelay; }
  bool canDie() const { return animation.getSequenceCount() > DIE; }
  bool isDying() const { return canDie() && animation.getCurrentSequenceIndex() == DIE; }
  bool isUsable() const { return usable; }

 private:
  void jump();
  void touch(class Player* hero);

  Animation animation;
  Vector2D velocity;
  Vector2D startPosition;
  float jumpDelay;
  float jumpInitialSpeed;
  float jumpAcceleration;
  float jumpPeriod;
  float jumpTimer;
  float moveTriggerDistance;
  Sound* jumpSound;
  Sound* beatenSound;
  bool usable;
};
