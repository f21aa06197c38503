#pragma once

#include <cstdint>
#include <vector>

namespace kv {

// A colour as the client's screens hand it around: its components in the
// order they were made, two for a grey (white level, alpha) or four for RGB
// (red, green, blue, alpha), each from 0 to 1.
struct KVColor {
  std::vector<float> components;

  static KVColor grey(float white, float alpha) { return KVColor{{white, alpha}}; }
  static KVColor rgb(float red, float green, float blue, float alpha) {
    return KVColor{{red, green, blue, alpha}};
  }

  bool operator==(const KVColor& other) const { return components == other.components; }
};

// A picture held in memory: width × height pixels, four bytes each (RGBA),
// rows top to bottom.
struct KVRgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

}  // namespace kv
