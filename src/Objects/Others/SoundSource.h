#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class Sound;

// An unseen point of ambient sound ("soundSource"): it loops the effect
// "filename" at full volume while the camera is within "fullDistance"
// tiles of it, fading linearly to silence at "fadeDistance", and stops the
// loop while it would be quieter than a tenth. The level stops every source
// while another screen covers it; the next update starts the loop again.
// The near test reaches three times as far for this kind, so a source keeps
// fading well outside the view. Kind 38.
class SoundSource : public GameObject {
 public:
  // centre and size of the level's rectangle, in tiles; the source stands
  // at the rectangle's top-left corner.
  SoundSource(const Vector2D& centre, const Vector2D& size, const PropertyMap& properties);
  ~SoundSource() override;

  void update(float dt, LevelContext* level) override;
  void stopLoopedSound();

  // The volume the rule gives at a distance from the camera, in tiles.
  float volumeAt(float distance) const;
  Sound* getSound() const { return sound; }
  float getFullDistance() const { return fullDistance; }
  float getFadeDistance() const { return fadeDistance; }

 private:
  Sound* sound;  // owned; null when the distances make no sense
  float fullDistance;
  float fadeDistance;
};
