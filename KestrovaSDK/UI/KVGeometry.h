#pragma once

#include "Model/KVColor.h"

// Points, sizes, rectangles and colours of the client's screens. Frames are in
// points, origin at the top left, y growing downward.
namespace kv {

struct KVSize {
  float width = 0;
  float height = 0;
  bool operator==(const KVSize& o) const { return width == o.width && height == o.height; }
};

struct KVRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float bottom() const { return y + height; }
  float right() const { return x + width; }
  float midX() const { return x + width / 2; }
  float midY() const { return y + height / 2; }
  bool contains(float px, float py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
  // The same size, centred on (cx, cy).
  KVRect centredAt(float cx, float cy) const { return {cx - width / 2, cy - height / 2, width, height}; }
  bool operator==(const KVRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// Opaque black, the colour of a style the theme lacks.
inline KVColor blackColor() { return KVColor::rgb(0, 0, 0, 1); }

// A colour's red, green, blue and alpha (a grey spreads its level over all three).
struct KVRgba {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
};
inline KVRgba rgbaOf(const KVColor& c) {
  const auto& v = c.components;
  if (v.size() == 2) return {v[0], v[0], v[0], v[1]};
  if (v.size() >= 4) return {v[0], v[1], v[2], v[3]};
  return {};
}

}  // namespace kv
