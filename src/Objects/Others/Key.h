#pragma once

#include <iosfwd>
#include <string>

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class Animation;
class Sound;

// A key lying in the level. Touched by the hero under control (its
// collision box), it adds its "key" list to the level's key registry ("_"
// when it has none), plays its "sound" and drops a sparkle of its
// "particleImage" (its "image" when absent). A key with an "enabledKey"
// list stays hidden until it can use those keys up. Its "image" turns at
// 12 frames per second. Kind 10.
class Key : public GameObject {
 public:
  Key(const Vector2D& startPosition, const PropertyMap& properties);
  ~Key() override;

  void update(float dt, LevelContext* level) override;
  // active, visible, enabled, the animation.
  int32_t savedValueCount() override { return 4; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  bool isEnabled() const { return enabled; }
  const std::string& getKeys() const { return key; }

 private:
  Animation* animation;
  Sound* sound;
  std::string key;
  std::string enabledKey;
  bool enabled;
  FrameList* particleImage;
};
