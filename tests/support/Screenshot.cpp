/*
 * Captures GL frames as RGB pictures, stores and loads them as PNG, and compares a frame with a
 * stored reference. Pixels from GL and from the decoder arrive as four bytes each, and both paths
 * reduce them to the same tightly packed, top-down RGB, so the comparison can walk the two arrays
 * with one index.
 */
#include "support/Screenshot.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "Graphics/PngDecoder.h"
#include "support/PngWriter.h"

Screenshot Screenshot::ofFrame(int width, int height) {
  Screenshot shot;
  shot.width = width;
  shot.height = height;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  // Rows must lie back to back as the buffer is sized; an alignment of 8 would pad rows of odd
  // width.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  shot.rgb.resize(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    // GL returns the bottom row first, so rows are flipped: at height 640, y = 0 reads row 639.
    const uint8_t* row = &rgba[static_cast<size_t>(height - 1 - y) * width * 4];
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < 3; ++c) shot.rgb[(static_cast<size_t>(y) * width + x) * 3 + c] = row[x * 4 + c];
    }
  }
  return shot;
}

bool Screenshot::save(const std::string& path) const {
  PngSpec spec;
  spec.width = width;
  spec.height = height;
  spec.colorType = 2;
  spec.samples.assign(rgb.begin(), rgb.end());
  writePng(path, spec);
  // writePng throws if it cannot open or encode the file, so false means only that no file is
  // found afterwards.
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

bool Screenshot::load(const std::string& path, Screenshot& shot) {
  PngPicture picture;
  if (!decodeColorPng(path, 0, picture).ok()) return false;
  shot.width = picture.width;
  shot.height = picture.height;
  shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height * 3);
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      // Decoded rows are paddedWidth texels apart, not width: with width 5 padded to 8, row 1
      // starts at byte 32.
      const uint8_t* texel = &picture.pixels[(static_cast<size_t>(y) * picture.paddedWidth + x) * 4];
      for (int c = 0; c < 3; ++c) shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3 + c] = texel[c];
    }
  }
  return true;
}

std::string compareWithReference(const std::string& name, const Screenshot& frame, int tolerance,
                                 double allowedFraction) {
  std::string reference = std::string(QUARVL_SOURCE_DIR) + "/tests/screenshots/" + name + ".png";
  // Saved before any check, so the picture is there to look at even when the reference is missing
  // or differs.
  frame.save(std::string(QUARVL_BINARY_DIR) + "/" + name + ".actual.png");
  if (std::getenv("QUARVL_UPDATE_SCREENSHOTS")) {
    frame.save(reference);
    return std::string();
  }
  Screenshot expected;
  if (!Screenshot::load(reference, expected)) return "no reference picture " + reference;
  // Must come before the loop, which indexes the reference by the frame's size.
  if (expected.width != frame.width || expected.height != frame.height) {
    return "the reference " + reference + " has another size";
  }
  size_t off = 0;
  int worst = 0;
  for (size_t i = 0; i < frame.rgb.size(); i += 3) {
    int most = 0;
    // A pixel counts by its worst channel: differences of 2, 30 and 0 give 30, which is over a
    // tolerance of 24.
    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(frame.rgb[i + c] - expected.rgb[i + c]));
    worst = std::max(worst, most);
    if (most > tolerance) ++off;
  }
  // At 960 x 640 and a fraction of 0.002, 1228 pixels may be off and 1229 fail.
  double fraction = static_cast<double>(off) / (frame.rgb.size() / 3);
  if (fraction <= allowedFraction) return std::string();
  char text[200];
  // Text beyond 199 characters is cut, which shortens a long path at the end.
  std::snprintf(text, sizeof text, "%zu pixels (%.3f %%) differ by more than %d (worst %d) from %s",
                off, fraction * 100.0, tolerance, worst, reference.c_str());
  return text;
}
