#pragma once

#include "Objects/Players/Player.h"

// The magician hero ("playerType" "magician"): runs, jumps and climbs like
// the fighter, with a jump lift that the game's progress can raise (taken
// from the level at every respawn), and fights with magic on the B button.
// A press shorter than the tap time casts the magic attack ahead; with up
// held it casts magic upward instead, the strike that the world's magic
// checks answer to. A longer press charges a drill (the charge sound swells,
// the camera zooms in and shakes, the drill turns faster with the charge)
// and its release spends the charge as a drill, during which the magician
// only falls. The world's fake walls and jump devices read the charge
// level, and only the magician breaks smashable objects.
class MagicianPlayer : public Player {
 public:
  explicit MagicianPlayer(const Vector2D& startPosition);
  ~MagicianPlayer() override;

  // The record holds 28 values; the level file's check value counts 27.
  int32_t savedValueCount() override { return 27; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  // The magic attack's box from 0.04 s to 0.19 s of the attack, ahead.
  bool getAttackBox(Vector2D& boxPosition, Vector2D& boxSize) const override;
  // The upward magic's box from 0.15 s to 0.4 s of it, ahead and above.
  bool getMagicBox(Vector2D& boxPosition, Vector2D& boxSize) const override;
  // While the charge held or left of a drill is at least the tap time: the
  // charge over the full charge.
  bool getChargeLevel(float& level) const override;
  bool canSmash() const override { return true; }
  bool isMagician() const override { return true; }
  void resetActions() override;
  void respawn() override;

  float getCharge() const { return charge; }
  bool isDrilling() const { return drilling; }
  float getMagicUpTimer() const { return magicUpTimer; }

  // Sequence indices of the magician's animation, in the order they are added.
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
  bool chooseActionSequence(int& sequence) override;

 private:
  void loadContent() override;
  // The B button's release: a tap casts, a charge starts the drill. A stun
  // or a switch-out clears the charge first.
  void releaseMagic(bool ignored);

  float magicUpTime;
  float magicUpTimer;
  float charge;
  bool drilling;
};
