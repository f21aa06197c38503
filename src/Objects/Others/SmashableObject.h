#pragma once

#include <string>

#include "Core/Animation.h"
#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"
#include "Objects/TileRect.h"

class FrameList;
class Sound;

// A breakable block (a jar, a crate) that stands in the level as solid
// ground: the cells under its rectangle but the top row stay solid while it
// is whole. Every attack swing that touches it throws dust; only a hero
// that can smash wears it down, and after "strength" such hits (5) it
// breaks, frees its cells and gives either its "key" names to the key
// registry or its "score" (300 when it names none) with a score sprite. Its
// "image" holds the frames whole, damaged (from half the strength on) and
// broken. A broken object without a key stays broken in later plays of the
// level. Kind 37.
class SmashableObject : public Enemy {
 public:
  SmashableObject(const Vector2D& centre, const Vector2D& size, const PropertyMap& properties);
  ~SmashableObject() override;

  // The position's id, for an object without a key; 0 (never remembered) with one.
  int32_t persistentId() override;
  // Broken, as a level played before left it.
  void setCollected() override;
  void update(float dt, LevelContext* level) override;
  // Three values: the broken flag (byte), the hits (double), the animation's record.
  int32_t savedValueCount() override { return 3; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  bool isSmashed() const { return smashed; }
  float getHits() const { return hits; }
  float getStrength() const { return strength; }
  int getScore() const { return score; }
  const std::string& getKey() const { return key; }
  TileRect getSolidRect() const { return solidRect; }

 private:
  void showFrame(int index);
  void burst(LevelContext* level, int preset, FrameList* picture);
  void smashingHit(LevelContext* level);
  void breakApart(LevelContext* level);

  Sound* breakSound;  // owned, each null without its property
  Animation animation;
  bool smashed;
  Sound* hitSound;
  Sound* hitHardSound;
  bool armed;  // the attack box was gone in some update since the last counted hit
  float hits;
  float strength;
  int32_t score;
  std::string key;
  TileRect solidRect;
  FrameList* hitParticleImage;  // owned
  FrameList* smashParticleImage;
  FrameList* hitHardParticleImage;
  FrameList* value1Image;
  FrameList* value2Image;
};
