#pragma once

#include <iosfwd>

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class Animation;
class Sound;

// A golden coin (or a heap of them) worth "value" coins. Its "image" turns
// at "fps" frames per second, forward or, with "twoWayAnim" "true", there
// and back, each coin from a random frame. Touched by the hero under control
// (where both are drawn), it adds its value to the level's score, is
// remembered as collected (it stays gone when the level is played again),
// drops a sparkle of its "particleImage" ("valueImage" when absent) and
// plays its "sound" unless that is still playing. Kind 4.
class ScoreObject : public GameObject {
 public:
  ScoreObject(const Vector2D& startPosition, const PropertyMap& properties);
  ~ScoreObject() override;

  // The hash of "ScoreObject " and the whole tiles of the position.
  int32_t persistentId() override;
  // Hidden and idle.
  void setCollected() override;
  void update(float dt, LevelContext* level) override;
  // active, visible, the animation.
  int32_t savedValueCount() override { return 3; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  int getValue() const { return value; }
  Animation* getAnimation() const { return animation; }
  Sound* getSound() const { return sound; }

 private:
  Animation* animation;
  int value;
  Sound* sound;
  FrameList* particleImage;
};
