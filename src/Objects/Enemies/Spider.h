#pragma once

#include <iosfwd>

#include "Core/Animation.h"
#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

class FrameList;
class Player;
class Sound;

// A spider (kind 29, "spider") that hangs on a thread from the top edge of
// its level object. While the hero is within "moveTriggerDistance" of the
// hang point it drops ("downSpeed"), otherwise it climbs back ("upSpeed"),
// between the hang point and "maxMoveDistance" below it; at either end it
// freezes. It hurts the hero on contact and, with a "dieImage", dies when the
// hero's attack box is out while they touch (wherever the box is).
//
// "image" and "dieImage" are animation specifications "sheet|rate|frames";
// "threadImage" is the thread's picture, stretched from the hang point down
// to the spider and hanging from its top edge.
class Spider : public Enemy {
 public:
  enum Sequence { CRAWL = 0, DIE = 1 };

  Spider(const Vector2D& objectCentre, const Vector2D& objectSize, const PropertyMap& properties);
  ~Spider() override;

  void update(float dt, LevelContext* level) override;
  void draw(LevelContext* level) override;
  int32_t savedValueCount() override { return 5; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  const Animation& getAnimation() const { return animation; }
  Vector2D getHangPoint() const { return hangPoint; }
  bool canDie() const { return animation.getSequenceCount() > DIE; }
  bool isDying() const { return canDie() && animation.getCurrentSequenceIndex() == DIE; }
  bool isUsable() const { return usable; }

 private:
  void touch(Player* hero, LevelContext* level);

  Animation animation;
  FrameList* threadFrames;
  Vector2D hangPoint;
  float downSpeed;
  float upSpeed;
  float maxMoveDistance;
  float moveTriggerDistance;
  Sound* beatenSound;
  FrameList* strikeParticles;
  bool usable;
};
