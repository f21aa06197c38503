#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class Sound;

// A spring in the level (its look is part of the tile map): when the active
// hero falls onto it from above, it throws the hero upwards, higher while
// the jump button (A) is held, and plays "sound". Visible without a
// picture, so that the hero's box can touch it. Kind 6.
class JumpDevice : public GameObject {
 public:
  JumpDevice(const Vector2D& centre, const Vector2D& size, const PropertyMap& properties);
  ~JumpDevice() override;

  void update(float dt, LevelContext* level) override;

 private:
  Sound* sound;  // owned; null without "sound"
};
