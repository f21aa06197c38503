#pragma once

#include <deque>

#include "Misc/Vector2D.h"

// Moves a point smoothly along a queue of way points: each is reached a set
// time after the one before, and between two of them the point follows a
// cubic Hermite curve whose tangents are the chords leading into each point.
// Owners keep the queue filled (needsPoints), advance it every frame and read
// position.
class PathFollower {
 public:
  struct WayPoint {
    Vector2D position;
    Vector2D tangent;  // the step from the point before; (0, 0) for the first
    float duration;    // time from the point before to this one; 0 for the first
  };

  PathFollower() : speed(1.0f), elapsed(0.0f) {}

  // Appends a point reached at speed: |distance / speed| + 0.001 after the last.
  void addPoint(const Vector2D& point);
  void addPointWithDuration(const Vector2D& point, float duration);
  void advance(float dt);
  Vector2D position() const;
  Vector2D lastPoint() const;
  bool needsPoints() const { return points.size() < 4; }

  float speed;  // distance per time unit of advance; never 0
  std::deque<WayPoint> points;  // the first is the point most recently passed
  float elapsed;                // time since the first point was passed
};
