#pragma once

#include "Objects/Players/Player.h"

// Stands in until the magician's magic is built: the magician hero
// ("playerType" "magician") runs, jumps with its own lift, climbs, takes
// hits, respawns and saves its record like the finished hero, and its
// attacks would break smashable objects, but its B button does nothing yet
// (no magic attack, no charge, no drill).
class MagicianPlayer : public Player {
 public:
  explicit MagicianPlayer(const Vector2D& startPosition);
  ~MagicianPlayer() override;

  int32_t savedValueCount() override { return 27; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  bool canSmash() const override { return true; }
  bool isMagician() const override { return true; }
  void resetActions() override;
  void respawn() override;

  enum SequenceIndex {
    STANDING = 0,
    MAGIC,
    WALK,
    JUMP_UP,
    JUMP_FALL,
    STOPPING,
    SWORD,
    DRILL,
    STATUE,
    HURT_AIR,
    HURT_GROUND,
    CLIMB,
    SEQUENCE_COUNT
  };

 protected:
  void updateActions(float dt, LevelContext* level, bool ignored) override;
  void updateCamera(float dt, Environment* env) override;
  bool chooseActionSequence(int&) override { return false; }

 private:
  void loadContent() override;

  float magicUpTimer;
  float charge;
  bool drilling;
};
