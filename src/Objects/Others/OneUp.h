#pragma once

#include <iosfwd>

#include "Core/Animation.h"
#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class Sound;

// An extra life. Its "image" pulses there and back; touched by the hero
// under control (where both are drawn), it adds one life, plays its "sound",
// drops a sparkle of its "particleImage" ("takenImage" when absent) and
// plays its "takenImage" once, then is gone. Kind 31.
class OneUp : public GameObject {
 public:
  OneUp(const Vector2D& startPosition, const PropertyMap& properties);
  ~OneUp() override;

  void update(float dt, LevelContext* level) override;
  // active, visible, a byte kept for the layout (0), the animation.
  int32_t savedValueCount() override { return 4; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  bool isTaken() const { return animation.getCurrentSequenceIndex() == TAKEN; }

  static const int WAITING = 0;
  static const int TAKEN = 1;

 private:
  Animation animation;
  Sound* sound;
  FrameList* particleImage;
};
