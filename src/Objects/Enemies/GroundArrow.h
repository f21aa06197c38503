#pragma once

#include <iosfwd>

#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

class Player;
class Sound;

// Arrow heads that rise out of the floor (kind 27, "groundArrow"), stay out
// and sink back: on a cycle (sunk "totalCloseTime", rising
// "totalOpeningTime", out "totalOpenTime", sinking "totalClosingTime") or,
// with "totalCloseTime" -1, once the hero comes within "onTrigger" of the
// middle of its level object. The object's top edge is where the sprite's
// top stands when the arrows are out, its height how far they sink; only the
// part above the ground line is drawn. Unless fully sunk they hit a hero
// they touch. The trap cannot be destroyed.
//
// "image" is its sprite sheet (frame 0 is drawn), anchored at its top edge,
// with its alpha mask kept: the touch is tested pixel by pixel.
class GroundArrow : public Enemy {
 public:
  enum Phase { CLOSED = 0, OPENING = 1, OPEN = 2, CLOSING = 3 };

  GroundArrow(const Vector2D& objectCentre, const Vector2D& objectSize,
              const PropertyMap& properties);
  ~GroundArrow() override;

  void update(float dt, LevelContext* level) override;
  void draw(LevelContext* level) override;
  int32_t savedValueCount() override { return 4; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  int getPhase() const { return phase; }
  float getPhaseTimer() const { return phaseTimer; }
  float getTopY() const { return topY; }
  float getTravel() const { return travel; }
  bool isUsable() const { return usable; }

 private:
  void stepPhase(float dt, Player* hero);
  void startPhase(int next, Sound* sound);

  int32_t phase;
  float phaseTimer;
  float topY;
  float travel;
  float totalOpeningTime;
  float totalOpenTime;
  float totalClosingTime;
  float totalCloseTime;
  float onTrigger;
  Sound* onSound;
  Sound* offSound;
  bool usable;
};
