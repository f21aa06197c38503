#pragma once

#include <iosfwd>
#include <string>

#include "Core/Animation.h"
#include "Misc/PathFollower.h"
#include "Misc/PropertyMap.h"
#include "Objects/Enemies/EnemyParts.h"
#include "Objects/Enemy.h"

class Environment;
class Player;
class Sound;

// A flyer (kind 26, "flyingEnemy") that sweeps a smooth, endless, random
// path through the level object's rectangle: way points "splineLength"
// apart, level or dipping, folded back at the top and bottom, turning back
// at each side. It hurts the hero on contact and is beaten by a jump onto
// it or by touching it while the hero's attack box is out (anywhere); it
// then plays its dying animation, vanishes and comes back at its start
// after "resurrectionTime" once the hero is "resurrectDistance" away. With
// "enabledKey" it sleeps, hidden, until the level holds those keys.
//
// "image" and "dieImage" are animation specifications "sheet|rate|frames".
// A "speed" that is not above 0 would stretch its path to no end: it is
// reported and 1 tile a second is flown instead.
class FlyingEnemy : public Enemy {
 public:
  FlyingEnemy(const Vector2D& startPosition, const Vector2D& areaSize,
              const PropertyMap& properties);
  ~FlyingEnemy() override;

  void update(float dt, LevelContext* level) override;
  // One more than its record holds: the level file's check value counts it so.
  int32_t savedValueCount() override { return 12; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  const Animation& getAnimation() const { return animation; }
  int getFlySequence() const { return flySequence; }
  int getDieSequence() const { return dieSequence; }
  const PathFollower& getPath() const { return path; }
  float getSpeed() const { return speed; }
  float getSplineLength() const { return splineLength; }
  float getDirection() const { return direction; }
  Vector2D getStartPosition() const { return startPosition; }
  bool isEnabled() const { return enabled; }
  bool isDying() const;
  bool isWaitingToResurrect() const { return resurrection.waiting; }
  // The flight area: left, top, right, bottom.
  float getAreaLeft() const { return areaLeft; }
  float getAreaTop() const { return areaTop; }
  float getAreaRight() const { return areaRight; }
  float getAreaBottom() const { return areaBottom; }
  bool isUsable() const { return usable; }

 private:
  void extendPath();
  void addWayPoint();
  void touch(Player* hero, float dt, LevelContext* level);
  void die();
  void followPath(float dt);

  Animation animation;
  int flySequence;
  int dieSequence;
  float areaTop;
  float areaBottom;
  float areaLeft;
  float areaRight;
  float speed;
  PathFollower path;
  float direction;
  Sound* beatenSound;
  float splineLength;
  std::string enabledKey;
  bool enabled;
  ResurrectionWait resurrection;
  Vector2D startPosition;
  FrameList* strikeParticles;
  bool usable;
};
