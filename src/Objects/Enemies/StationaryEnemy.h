#pragma once

#include <iosfwd>

#include "Core/Animation.h"
#include "Misc/PropertyMap.h"
#include "Objects/Enemy.h"

class Player;
class Sound;

// A trap that stays in place (kind 30, "stationaryEnemy") and cycles through
// its phases: waiting (its initial sequence, or hidden), opening (its
// first-open sequence the first time, then its open sequence), opened,
// closing, closed, and opening again. It opens by time ("openDelay" seconds)
// or, with "openDelay" -1, when the hero comes within "openDistance" of it;
// the hero must then leave that zone before it opens for the hero again (a
// hero standing in the zone when the level starts must leave it first).
// While opening, opened or closing it hits a hero whose sprite reaches into
// "collisionPos"/"collisionDim", a rectangle in level tiles of its own.
//
// The six "*Animation" values are specifications "frames/rate" of the sheet
// "image"; "openAnimation" is required.
class StationaryEnemy : public Enemy {
 public:
  StationaryEnemy(const Vector2D& objectCentre, const Vector2D& objectSize,
                  const PropertyMap& properties);
  ~StationaryEnemy() override;

  void update(float dt, LevelContext* level) override;
  int32_t savedValueCount() override { return 4; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  enum Phase { INITIAL, FIRST_OPEN, OPEN, OPENED, CLOSE, CLOSED, PHASE_COUNT };
  // The sequence index of a phase; -1 when the level gave none.
  int getSequence(Phase phase) const { return sequences[phase]; }
  const Animation& getAnimation() const { return animation; }
  float getPhaseTimer() const { return phaseTimer; }
  bool isArmed() const { return armed; }
  // Whether the last update found it harmful.
  bool isHarmful() const { return harmful; }
  Vector2D getCollisionPos() const { return collisionPos; }
  Vector2D getCollisionDim() const { return collisionDim; }
  bool isUsable() const { return usable; }

 private:
  void stepPhase(float dt, Player* hero);
  bool openTest(Player* hero);
  bool showing(Phase phase) const;
  bool findHarmful() const;

  Animation animation;
  int sequences[PHASE_COUNT];
  float openDelay;
  float openedPeriod;
  float phaseTimer;
  float openDistance;
  bool armed;
  Sound* openSound;
  Vector2D collisionPos;
  Vector2D collisionDim;
  bool harmful;
  bool usable;
};
