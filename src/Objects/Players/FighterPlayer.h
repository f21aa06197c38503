#pragma once

#include "Objects/Players/Player.h"

// The fighter hero ("playerType" "fighter"): runs, jumps and climbs, and
// fights with the B button. A press shorter than the tap time swings the
// sword; a longer one charges (the hero freezes, the camera zooms in and
// shakes, a looping charge sound swells), and its release launches a dash
// whose speed and length grow with the charge. The world's fake walls read
// the dash level. While it dashes two fading after-images trail behind it.
class FighterPlayer : public Player {
 public:
  explicit FighterPlayer(const Vector2D& startPosition);
  ~FighterPlayer() override;

  void draw(LevelContext* level) override;
  int32_t savedValueCount() override { return 26; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  // The sword box during the first 0.19 s of a swing, ahead of the hero.
  bool getAttackBox(Vector2D& boxPosition, Vector2D& boxSize) const override;
  // While dashing: the charge left over the full charge.
  bool getDashLevel(float& level) const override;
  bool canSmash() const override { return false; }
  bool isFighter() const override { return true; }
  void resetActions() override;
  void respawn() override;

  float getDashCharge() const { return dashCharge; }
  bool isDashing() const { return dashing; }

  // Sequence indices of the fighter's animation, in the order they are added.
  enum SequenceIndex {
    STANDING = 0,
    ALONE,
    WALK,
    JUMP_UP,
    JUMP_FALL,
    STOPPING,
    SPRINT,
    FLY,
    SWORD,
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

  float jumpHoldAcceleration;
  float dashSpeed;
  float dashCharge;
  bool dashing;
};
