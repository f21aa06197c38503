#pragma once

#include "Objects/GameObject.h"

// Stands in until the heroes are built: the hero base with the operations
// the level, the item granting and the world objects call, and a plain move
// along its velocity, clipped by the tiles; the hero under control walks
// with left and right and jumps with A. Kind 1.
class Player : public GameObject {
 public:
  explicit Player(const Vector2D& startPosition);
  ~Player() override;

  void update(float dt, LevelContext* level) override;

  bool isSwitchedOut() const { return switchedOut; }
  void setSwitchedOut(bool value) { switchedOut = value; }
  bool isOnGround() const { return onGround; }
  int getSlideDirection() const { return 0; }
  void setCheckPoint(const Vector2D& point) { checkPoint = point; }
  Vector2D getCheckPoint() const { return checkPoint; }
  void setVelocity(const Vector2D& v) { velocity = v; }
  Vector2D getVelocity() const { return velocity; }
  int getFacing() const { return facing; }
  void startImpulse(const Vector2D& startVelocity, const Vector2D& impulse, float duration,
                    bool lockControls);
  void stopImpulse();

  virtual bool isFighter() const { return false; }
  virtual bool isMagician() const { return false; }
  virtual bool isHurt() const { return false; }
  Vector2D getCollisionSize() const { return size; }
  Vector2D getCollisionAnchor() const { return anchor; }
  virtual bool getAttackBox(Vector2D& boxPosition, Vector2D& boxSize) const;
  virtual bool getMagicBox(Vector2D& boxPosition, Vector2D& boxSize) const;
  virtual bool canSmash() const { return false; }
  virtual bool getDashLevel(float& level) const;
  virtual bool getChargeLevel(float& level) const;
  // Adds to the energy and lowers it to the running level's energy limit.
  void addEnergy(int amount);

  int energy;
  float peakJumpAcceleration;

 protected:
  bool switchedOut;
  bool onGround;
  int facing;
  Vector2D checkPoint;
  Vector2D velocity;
  LevelContext* level;  // the level of the last update
};
