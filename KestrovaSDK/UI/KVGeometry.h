#pragma once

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

// A colour with components from 0 to 1.
struct KVColor {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  static KVColor black() { return {0, 0, 0, 1}; }
  static KVColor clear() { return {0, 0, 0, 0}; }
  // The same colour with its alpha replaced.
  KVColor withAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const KVColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const KVColor& o) const { return !(*this == o); }
};

}  // namespace kv
