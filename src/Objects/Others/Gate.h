#pragma once

#include <string>

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class Sound;

// A portcullis that slides up into the top of its slot to open and down to
// close, while the slot's cells in the flags layer turn solid or free with
// it. It opens while the key registry holds every name of its "key" list
// (nothing is taken) and closes when they are gone; its moves loop
// "openingSound" and "closingSound" and end with "openSound" and
// "closedSound". Kind 33: it runs even far from the camera.
//
// y is the sprite's lower edge (images are anchored at their bottom) and
// moves between the slot's top (open) and its bottom (closed). The slot is
// the rectangle's columns, but its middle column for a rectangle 3 tiles
// wide and its left column for one 2 tiles wide.
class Gate : public GameObject {
 public:
  enum State { Closed = 0, Opening = 1, Open = 2, Closing = 3 };

  Gate(const Vector2D& centre, const Vector2D& size, const PropertyMap& properties);
  ~Gate() override;

  void update(float dt, LevelContext* level) override;
  // Wobbling a little with its height, cut at the top of the slot.
  void draw(LevelContext* level) override;
  // x and y as doubles, the state as an int32.
  int32_t savedValueCount() override { return 3; }
  void saveState(std::ostream& out) override;
  // A gate restored closed or open moves there again in its next update,
  // so the slot's flags return to the freshly loaded map.
  void loadState(std::istream& in) override;

  int getState() const { return gateState; }
  int getSlotTop() const { return slotTop; }
  int getSlotLeft() const { return slotLeft; }
  int getSlotWidth() const { return slotWidth; }
  int getSlotHeight() const { return slotHeight; }
  Sound* getOpeningSound() const { return openingSound; }
  Sound* getClosingSound() const { return closingSound; }

 private:
  void setSlotFlags(LevelContext* level);
  float slotBottom() const { return static_cast<float>(slotTop + slotHeight); }

  int32_t gateState;
  int slotTop;
  int slotLeft;
  int slotWidth;
  int slotHeight;
  std::string key;
  float openSpeed;
  float closeSpeed;
  Sound* openSound;     // owned, each null without its property
  Sound* closedSound;
  Sound* openingSound;
  Sound* closingSound;
};
