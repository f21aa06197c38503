/*
 * Keeps a queue of timed way points and computes a position between the first two. Adding points
 * extends the back, advancing drops passed points from the front, and reading the position changes
 * nothing. The queue should be refilled before it runs down, as elapsed keeps growing while a
 * single point is left.
 */
#include "Misc/PathFollower.h"

#include <cmath>

#include "Misc/Assert.h"

void PathFollower::addPoint(const Vector2D& point) {
  float duration = 0.0f;
  if (!points.empty()) {
    QUARVL_ASSERT(speed != 0);
    float distance = (point - points.back().position).length();
    // The 0.001 keeps every later duration above 0, even for two equal points.
    duration = static_cast<float>(std::fabs(distance / speed) + 0.001);
  }
  addPointWithDuration(point, duration);
}

void PathFollower::addPointWithDuration(const Vector2D& point, float duration) {
  Vector2D tangent = points.empty() ? Vector2D() : point - points.back().position;
  points.push_back(WayPoint{point, tangent, duration});
}

void PathFollower::advance(float dt) {
  elapsed += dt;
  // One long step may pass several points; the time left over carries into the next segment.
  while (points.size() >= 2 && elapsed >= points[1].duration) {
    elapsed -= points[1].duration;
    points.pop_front();
  }
}

Vector2D PathFollower::position() const {
  if (points.empty()) return Vector2D();
  if (points.size() == 1) return points[0].position;
  const WayPoint& from = points[0];
  const WayPoint& to = points[1];
  // A segment of no length in time is already over.
  float s = to.duration > 0.0f ? elapsed / to.duration : 1.0f;
  float s2 = s * s;
  float s3 = s2 * s;
  // Hermite weights: at s = 0.5 the positions count 0.5 each and the tangents 0.125 and -0.125.
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h01 = 3 * s2 - 2 * s3;
  float h10 = s3 - 2 * s2 + s;
  float h11 = s3 - s2;
  return Vector2D(h00 * from.position.x + h01 * to.position.x + h10 * from.tangent.x +
                      h11 * to.tangent.x,
                  h00 * from.position.y + h01 * to.position.y + h10 * from.tangent.y +
                      h11 * to.tangent.y);
}

Vector2D PathFollower::lastPoint() const {
  QUARVL_ASSERT(!points.empty());
  return points.back().position;
}
