#pragma once

#include <string>

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class Sound;

// An invisible controller over a door drawn in the level's tiles. The closed
// door is the main tile layer with solid flags; opening copies the second
// tile layer over it in the door's rectangle and frees the flags there. It
// opens with the keys of its "key" list, taken from the key registry when
// the hero walks into it from the required side ("direction" "left": from
// the left, else from the right), or, with a "totalOpenTime" (whole
// seconds), once the hero has pushed against it from that side that long.
// It opens once and stays open, also across a saved level state. Kind 13.
class Door : public GameObject {
 public:
  Door(const Vector2D& centre, const Vector2D& size, const PropertyMap& properties);
  ~Door() override;

  void update(float dt, LevelContext* level) override;
  // One value: the opened flag as a byte.
  int32_t savedValueCount() override { return 1; }
  void saveState(std::ostream& out) override;
  // An opened door re-opens its tiles in its next update.
  void loadState(std::istream& in) override;

  bool isOpened() const { return opened; }
  bool opensFromLeft() const { return openFromLeft; }
  float getTotalOpenTime() const { return totalOpenTime; }
  float getPushTime() const { return pushTime; }
  const std::string& getKey() const { return key; }
  Sound* getSound() const { return sound; }

 private:
  void openTiles(LevelContext* level);
  void open(LevelContext* level);

  bool openFromLeft;
  std::string key;
  float totalOpenTime;
  float pushTime;
  bool opened;
  Sound* sound;  // owned; null without "sound"
};
