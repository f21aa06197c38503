/*
 * Reads level properties as text and turns them into checked settings. Real numbers pass through
 * leadingReal, which cuts out a decimal prefix, and then through checked, which refuses what a
 * float cannot hold; positive and vector build on these two. The property map is held by
 * reference, so it must outlive the reader.
 */
#include "Objects/Enemies/EnemyProperties.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "Misc/Log.h"
#include "Misc/NumberText.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int leadingInt(const std::string& text) { return readLong(text); }

// Marks the longest valid prefix first and converts just that part: "-2.5e1px" is cut to "-2.5e1"
// and gives -25.
double leadingReal(const std::string& text) {
  // Only the decimal form: strtod alone would also read "inf", "nan" and
  // hexadecimal numbers.
  size_t i = 0;
  size_t n = text.size();
  while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  size_t start = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && isDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && isDigit(text[i])) ++i, ++digits;
  }
  // A lone sign or point has no digits and counts as no number.
  if (digits == 0) return 0.0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    // The exponent is looked at with a second index and accepted only if a digit follows, so "2e+"
    // still reads as 2.
    size_t e = i + 1;
    if (e < n && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < n && isDigit(text[e])) {
      while (e < n && isDigit(text[e])) ++e;
      i = e;
    }
  }
  return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

EnemyProperties::EnemyProperties(const PropertyMap& map, const char* ownerName)
    : properties(map), owner(ownerName) {}

bool EnemyProperties::has(const std::string& key) const { return properties.count(key) != 0; }

std::string EnemyProperties::text(const std::string& key) const {
  return propertyOr(properties, key, "");
}

bool EnemyProperties::flag(const std::string& key) const { return text(key) == "true"; }

// The value arrives as a double so that its range can be tested before narrowing: 1e39 is a finite
// double but lies above FLT_MAX.
float EnemyProperties::checked(const std::string& key, double value, float fallback) const {
  if (std::isfinite(value) && std::fabs(value) <= FLT_MAX) return static_cast<float>(value);
  Log::game("%s: property %s=\"%s\" is no usable number, %g used", owner, key.c_str(),
            text(key).c_str(), static_cast<double>(fallback));
  return fallback;
}

float EnemyProperties::real(const std::string& key, float fallback) const {
  if (!has(key)) return fallback;
  return checked(key, leadingReal(text(key)), fallback);
}

float EnemyProperties::positive(const std::string& key, float fallback) const {
  // An unusable number has already become the fallback here; this second test catches 0 and
  // negative values. The fallback itself is returned unchecked, so callers must pass one above 0.
  float value = real(key, fallback);
  if (value > 0.0f) return value;
  Log::game("%s: property %s=\"%s\" must be above 0, %g used", owner, key.c_str(),
            text(key).c_str(), static_cast<double>(fallback));
  return fallback;
}

int EnemyProperties::integer(const std::string& key, int fallback) const {
  if (!has(key)) return fallback;
  return leadingInt(text(key));
}

Vector2D EnemyProperties::vector(const std::string& key, const Vector2D& fallback) const {
  if (!has(key)) return fallback;
  std::string value = text(key);
  size_t comma = value.find(',');
  Vector2D result = fallback;
  // Without a comma, find gives npos and substr takes the whole text, so "7" sets x to 7. The
  // components are checked separately: "3,1e50" keeps x = 3 and takes only y from the fallback.
  result.x = checked(key, leadingReal(value.substr(0, comma)), fallback.x);
  if (comma == std::string::npos) {
    Log::game("%s: property %s=\"%s\" has one number, y stays %g", owner, key.c_str(),
              value.c_str(), static_cast<double>(fallback.y));
  } else {
    result.y = checked(key, leadingReal(value.substr(comma + 1)), fallback.y);
  }
  return result;
}
