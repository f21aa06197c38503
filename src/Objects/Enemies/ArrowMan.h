#pragma once

#include "Core/Animation.h"
#include "Graphics/FrameList.h"
#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

class Arrow;
class Sound;

// An archer (kind 21) hidden until the hero under control comes within
// reach below it: then it shows itself, throws an arrow straight down or at
// 45 degrees down to the hero's side, lets go of it at the end of the throw
// and hides again, ready once "delay" seconds have passed since the throw.
// It never touches the hero itself and cannot be beaten.
//
// Level properties: "image" with "leftAnimation", "downAnimation" and
// "rightAnimation" (comma specifications, "first-last,rate", each played
// once), "arrowImage" (frame 1 flies down-right, frame 2 down),
// "shootTriggerDistance" (16 tiles), "arrowSpeed" (20 tiles per second),
// "delay" (3 s), "sound" (played at every throw). Saved: active, visible
// and the throw timer.
class ArrowMan : public Enemy {
 public:
  // The size the level gives is not used: the archer takes its frames' size.
  ArrowMan(const Vector2D& startPosition, const Vector2D& levelSize, const PropertyMap& properties);
  ~ArrowMan() override;

  void update(float dt, LevelContext* level) override;
  int32_t savedValueCount() override;
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  const Animation& getAnimation() const { return animation; }
  int getLeftSequence() const { return leftSequence; }
  int getDownSequence() const { return downSequence; }
  int getRightSequence() const { return rightSequence; }
  Arrow* getPendingArrow() const { return pendingArrow; }
  // -1 while ready; else the seconds since the last throw.
  float getThrowTimer() const { return throwTimer; }

 private:
  void startThrow(const Vector2D& toHero);

  Animation animation;
  int32_t leftSequence;
  int32_t downSequence;
  int32_t rightSequence;
  FrameList arrowFrames;
  Arrow* pendingArrow;
  float triggerDistance;
  float arrowSpeed;
  float delay;
  float throwTimer;
  Sound* throwSound;
};
