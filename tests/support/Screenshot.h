#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture of the whole GL frame: RGB, rows from the top.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;

  // Reads the current frame of the current GL context.
  static Screenshot ofFrame(int width, int height);
  bool save(const std::string& path) const;
  static bool load(const std::string& path, Screenshot& shot);
};

// Compares a frame with the reviewed reference tests/screenshots/<name>.png.
// Pixels may differ by up to `tolerance` in each channel; at most
// `allowedFraction` of them may differ by more. The frame is also written to
// the build folder (<name>.actual.png) to look at. With the environment
// variable QUARVL_UPDATE_SCREENSHOTS set the reference is written instead.
// The result is empty when the frame matches, else what differs.
std::string compareWithReference(const std::string& name, const Screenshot& frame,
                                 int tolerance = 24, double allowedFraction = 0.002);
