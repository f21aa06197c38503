#pragma once

#include <iosfwd>
#include <string>

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class Sound;

// A rectangle of the level that tells the level what the hero under control
// stands in: the exit ("levelComplete"), a "teleport", a "checkPoint", a
// "savePoint", the start of a "guidedTour" or a "shop", by its "name". In
// every frame in which that hero overlaps it and it is unlocked, it hands
// its properties to the level as the frame's trigger; the level acts on them.
//
// A "key" (names the key registry must hold; they stay there) locks it until
// the hero enters while they are held, which plays the "openSound". An
// optional two-frame marker "image" (0 locked, 1 open), placed at "imagePos"
// (a fraction of the size from the centre), blinks at "blinkingSpeed". Tour
// and shop regions sparkle with "particleImage" while the hero is inside.
// Check points, save points and tours send their own centre as
// "destination". A shop region works only while the game has shops. Kind 35.
class RegionCheck : public GameObject {
 public:
  RegionCheck(const Vector2D& centre, const Vector2D& regionSize, const PropertyMap& regionProperties);
  ~RegionCheck() override;

  void update(float dt, LevelContext* level) override;
  void draw(LevelContext* level) override;
  // The unlocked flag, one byte.
  int32_t savedValueCount() override { return 1; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  const PropertyMap& getProperties() const { return properties; }
  bool isUnlocked() const { return unlocked; }
  float getBlinkTime() const { return blinkTime; }
  Sound* getOpenSound() const { return openSound; }

  // Seconds between two sparkle bursts while the hero stays inside.
  static constexpr float BURST_INTERVAL = 0.5f;

 private:
  void sparkle(float dt, LevelContext* level);

  PropertyMap properties;
  Vector2D regionCentre;
  Vector2D regionSize;
  bool unlocked;
  std::string key;
  float blinkTime;
  float blinkingSpeed;
  Sound* openSound;
  // The region in whole tiles, for the sparkles.
  int tileTop;
  int tileLeft;
  int tileWidth;
  int tileHeight;
  float burstTimer;
  FrameList* particleImage;
  bool sparkles;
};
