#pragma once

#include "Objects/Players/Player.h"

// A hero for the world objects' tests: a Player whose every answer the test
// sets (its boxes, velocity, facing, hurt, attack and magic boxes, dash and
// charge), with no content of its own and a frame that does nothing. By
// default it stands as the real heroes do: a sprite box of 2 x 3 tiles
// about its position and a collision box of 1 x 2 tiles down to its feet,
// 1.5 tiles below the position.
class StandInHero : public Player {
 public:
  explicit StandInHero(const Vector2D& at, bool magician = false) : Player(at), magician(magician) {
    position = at;
    size = Vector2D(2.0f, 3.0f);
    anchor = Vector2D(0.5f, 0.5f);
    collisionSize = Vector2D(1.0f, 2.0f);
    collisionAnchor = Vector2D(0.5f, 0.25f);
    velocity = Vector2D(0.0f, 0.0f);
    facing = 1;
  }

  void setSpriteBox(const Vector2D& boxSize, const Vector2D& boxAnchor) {
    size = boxSize;
    anchor = boxAnchor;
  }
  void setFacing(int value) { facing = value; }
  void setHurt(bool value) { hurt = value; }
  void setCanSmash(bool value) { smasher = value; }
  // A box of size 0 means none.
  void setAttackBox(const Vector2D& centre, const Vector2D& boxSize) {
    attackCentre = centre;
    attackSize = boxSize;
  }
  void setMagicBox(const Vector2D& centre, const Vector2D& boxSize) {
    magicCentre = centre;
    magicSize = boxSize;
  }
  // Negative: not dashing (not charging).
  void setDashLevel(float value) { dash = value; }
  void setChargeLevel(float value) { charge = value; }

  void update(float, LevelContext*) override {}
  bool isFighter() const override { return !magician; }
  bool isMagician() const override { return magician; }
  bool isHurt() const override { return hurt; }
  bool canSmash() const override { return smasher; }
  bool getAttackBox(Vector2D& centre, Vector2D& boxSize) const override {
    return box(attackCentre, attackSize, centre, boxSize);
  }
  bool getMagicBox(Vector2D& centre, Vector2D& boxSize) const override {
    return box(magicCentre, magicSize, centre, boxSize);
  }
  bool getDashLevel(float& level) const override { return answer(dash, level); }
  bool getChargeLevel(float& level) const override { return answer(charge, level); }
  void resetActions() override {}
  void respawn() override {}

 protected:
  void updateActions(float, LevelContext*, bool) override {}
  void updateCamera(float, Environment*) override {}
  bool chooseActionSequence(int&) override { return false; }
  void loadContent() override {}

 private:
  static bool box(const Vector2D& from, const Vector2D& fromSize, Vector2D& centre, Vector2D& boxSize) {
    bool there = fromSize.x != 0.0f && fromSize.y != 0.0f;
    centre = there ? from : Vector2D();
    boxSize = there ? fromSize : Vector2D();
    return there;
  }
  static bool answer(float value, float& level) {
    level = value < 0.0f ? 0.0f : value;
    return value >= 0.0f;
  }

  bool magician;
  bool hurt = false;
  bool smasher = false;
  Vector2D attackCentre, attackSize, magicCentre, magicSize;
  float dash = -1.0f;
  float charge = -1.0f;
};
