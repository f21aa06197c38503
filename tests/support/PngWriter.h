#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes small PNG fixtures of any colour type and bit depth with libpng.
struct PngSpec {
  int width = 1;
  int height = 1;
  int colorType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
  int bitDepth = 8;
  // width x height pixels, each with the colour type's channels, row-major,
  // values in the bit depth's range (palette indices for type 3).
  std::vector<int> samples;
  std::vector<uint8_t> palette;       // R, G, B per entry
  std::vector<uint8_t> paletteAlpha;  // tRNS of a palette picture
  int transparentGrey = -1;           // tRNS of a grey picture
  int transparentRgb[3] = {-1, -1, -1};
  bool interlaced = false;
};

void writePng(const std::string& path, const PngSpec& spec);

// Pictures of one colour everywhere.
PngSpec rgbaPicture(int width, int height, uint32_t rgba);     // every pixel the same RGBA
PngSpec rgbPicture(int width, int height, uint32_t rgb);       // red in the low byte
PngSpec greyPicture(int width, int height, int grey);
