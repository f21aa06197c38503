/*
 * Measures how far a projectile is outside the map.
 */
#include "Objects/Enemies/Projectile.h"

#include <cmath>

#include "Core/Environment.h"
#include "Objects/GameObject.h"

bool hasLeftTheMap(const GameObject* object, const Environment* env) {
  Vector2D p = object->getPosition();
  Vector2D s = object->getSize();
  // A mirrored object may have a negative size.
  float w = std::fabs(s.x);
  float h = std::fabs(s.y);
  // NaN fails every comparison below and would count as inside.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;
  return p.x < -w || p.y < -h || p.x > static_cast<float>(env->getMapWidth()) + w ||
         p.y > static_cast<float>(env->getMapHeight()) + h;
}
