#pragma once

#include <iosfwd>
#include <string>

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class Animation;
class Sound;

// A hidden valuable of the level, named by "treasure" as the achievements
// and the treasure list name it. When the hero under control touches it
// (its collision box), the game is told of the find, the treasure goes with
// its "sound", and the treasure gallery opens over the level on its page.
// With an "enabledKey" list it stays hidden until it can use those keys up.
// Found once per play of the level: the game's progress, not the level,
// remembers it. Its "image" turns at 12 frames per second. Kind 12.
class Treasure : public GameObject {
 public:
  Treasure(const Vector2D& startPosition, const PropertyMap& properties);
  ~Treasure() override;

  void update(float dt, LevelContext* level) override;
  // active, visible, enabled, the found time, the animation.
  int32_t savedValueCount() override { return 5; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  bool isEnabled() const { return enabled; }
  bool isFound() const { return foundTimer != NOT_FOUND; }
  const std::string& getName() const { return treasure; }

  static constexpr float NOT_FOUND = -1.0f;

 private:
  Animation* animation;
  Sound* sound;
  std::string treasure;
  float foundTimer;
  std::string enabledKey;
  bool enabled;
};
