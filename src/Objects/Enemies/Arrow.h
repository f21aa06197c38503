#pragma once

#include "Objects/Enemy.h"

// An arrow in flight (kind 19), shot by an arrow thrower or an arrow man:
// a straight line at a constant velocity through the hero, whom it hits,
// until it runs into the level's walls. Its picture is one frame of its
// shooter's sheet, which the shooter keeps (arrows never outlive it: the
// level deletes its objects together). Arrows are never saved.
class Arrow : public Enemy {
 public:
  // The frame shows the arrow flying right or down; the sprite is mirrored
  // along the axes on which the velocity is negative.
  Arrow(const Vector2D& startPosition, const Vector2D& flightVelocity, FrameList* sheet,
        int sheetFrame);
  ~Arrow() override;

  void update(float dt, LevelContext* level) override;

  Vector2D getVelocity() const { return velocity; }

 private:
  Vector2D velocity;
};
