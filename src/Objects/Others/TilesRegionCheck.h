#pragma once

#include <string>

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"
#include "Objects/TileRect.h"

class FrameList;
class Sound;

// An invisible area that opens a passage drawn in the level's second tile
// layer. The first time the active hero touches it while the key registry
// holds its "key" names (nothing is taken; none needed without "key"), it
// plays "openSound" and throws sparkles over every tile of the area; once
// the sound has ended, the area's tiles take the second layer's (the flags
// stay as they are). From then on, in every frame in which the hero
// overlaps it, it hands its properties to the level as the frame's trigger,
// as a trigger region does. Kind 36.
class TilesRegionCheck : public GameObject {
 public:
  TilesRegionCheck(const Vector2D& centre, const Vector2D& size, const PropertyMap& properties);
  ~TilesRegionCheck() override;

  void update(float dt, LevelContext* level) override;
  // One value: the unlocked flag as a byte.
  int32_t savedValueCount() override { return 1; }
  void saveState(std::ostream& out) override;
  // A region restored unlocked swaps its tiles again, silently, in its next update.
  void loadState(std::istream& in) override;

  bool isUnlocked() const { return unlocked; }
  bool areTilesSwapped() const { return tilesSwapped; }
  Sound* getOpenSound() const { return openSound; }
  PropertyMap* getProperties() { return &properties; }
  TileRect getTileRect() const { return tileRect; }

 private:
  PropertyMap properties;
  bool unlocked;
  bool tilesSwapped;
  std::string key;
  Sound* openSound;          // owned
  FrameList* particleImage;  // owned
  TileRect tileRect;
};
