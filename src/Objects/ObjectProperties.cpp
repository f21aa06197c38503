/*
 * Looks up optional properties and turns their text into sounds, frame lists and numbers, passing
 * each parsed number through one filter so that no infinity or NaN reaches a position or speed.
 */
#include "Objects/ObjectProperties.h"

#include <cmath>

#include "Audio/Sound.h"
#include "Graphics/FrameList.h"
#include "Misc/NumberText.h"

namespace ObjectProperties {

Sound* optionalSound(const PropertyMap& properties, const std::string& key) {
  auto found = properties.find(key);
  return found == properties.end() ? nullptr : new Sound(found->second);
}

FrameList* optionalFrames(const PropertyMap& properties, const std::string& key) {
  auto found = properties.find(key);
  return found == properties.end() ? nullptr : new FrameList(found->second, false);
}

namespace {

float finite(double value) {
  // The bound lies below the largest float, about 3.4e38, so the narrowing cast cannot overflow.
  return std::isfinite(value) && std::fabs(value) < 3.0e38 ? static_cast<float>(value) : 0.0f;
}

}  // namespace

float number(const PropertyMap& properties, const std::string& key, float fallback) {
  auto found = properties.find(key);
  return found == properties.end() ? fallback : finite(readDouble(found->second));
}

Vector2D numberPair(const std::string& text) {
  // Without a comma the first substr takes the whole text, so "5" gives (5, 0).
  size_t comma = text.find(',');
  float x = finite(readDouble(text.substr(0, comma)));
  float y = comma == std::string::npos ? 0.0f : finite(readDouble(text.substr(comma + 1)));
  return Vector2D(x, y);
}

}  // namespace ObjectProperties
