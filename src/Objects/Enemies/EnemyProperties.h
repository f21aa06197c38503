#pragma once

#include <string>

#include "Misc/PropertyMap.h"
#include "Misc/Vector2D.h"

// Numbers in level properties. A leading integer skips leading blanks and
// takes an optional sign and the digits up to the first other character; a
// leading real number takes the longest decimal prefix with an optional sign,
// fraction and exponent. Text that does not start with a number gives 0.
int leadingInt(const std::string& text);
double leadingReal(const std::string& text);

// The settings of an enemy, read from its level object's properties. A
// missing key gives the default; a value is read as a leading number (so
// "abc" or "" gives 0). A number too large for a float, and a duration
// that is not above 0, would reach the physics as infinity or as a timer
// that fires every frame: they give the default, with a log line that
// names the enemy, the key and the value.
class EnemyProperties {
 public:
  // owner names the enemy kind in log lines ("ArrowThrower").
  EnemyProperties(const PropertyMap& properties, const char* owner);

  bool has(const std::string& key) const;
  // The text, "" when the key is missing.
  std::string text(const std::string& key) const;
  // Exactly "true".
  bool flag(const std::string& key) const;
  float real(const std::string& key, float fallback) const;
  // A duration or a distance that must be above 0.
  float positive(const std::string& key, float fallback) const;
  int integer(const std::string& key, int fallback) const;
  // Two numbers joined by a comma, "x,y". A number that is missing keeps
  // the default's component.
  Vector2D vector(const std::string& key, const Vector2D& fallback) const;

 private:
  float checked(const std::string& key, double value, float fallback) const;

  const PropertyMap& properties;
  const char* owner;
};
