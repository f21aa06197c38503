#pragma once

// A pixel rectangle: top-left corner (y grows downwards), width and height.
struct IntRect {
  int x;
  int y;
  int width;
  int height;

  IntRect() : x(0), y(0), width(0), height(0) {}
  IntRect(int x, int y, int width, int height) : x(x), y(y), width(width), height(height) {}

  bool operator==(const IntRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
  bool operator!=(const IntRect& o) const { return !(*this == o); }
};
