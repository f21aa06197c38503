#include "Graphics/OpenGL/TexelMapping.h"

#include <cstdlib>

namespace {

// The texel coordinate of a fixed-point one; false when it does not lie on
// a texel boundary inside 0 to size.
bool texelOf(int32_t fixed, int shift, int size, int& texel) {
  if (fixed < 0) return false;
  int32_t mask = (static_cast<int32_t>(1) << shift) - 1;
  if ((fixed & mask) != 0) return false;
  texel = static_cast<int>(fixed >> shift);
  return texel <= size;
}

bool sideMatches(int32_t from, int32_t to, int shift, int size, int pixels) {
  int a = 0;
  int b = 0;
  if (!texelOf(from, shift, size, a) || !texelOf(to, shift, size, b)) return false;
  return std::abs(b - a) == std::abs(pixels);
}

}  // namespace

bool mapsTexelsOneToOne(const BatchVertex* vertices, int count, const TexelGrid& grid) {
  if (grid.shiftS < 0 || grid.shiftS > 30 || grid.shiftT < 0 || grid.shiftT > 30) return false;
  for (int i = 0; i + 6 <= count; i += 6) {
    const BatchVertex& bl = vertices[i];
    const BatchVertex& br = vertices[i + 1];
    const BatchVertex& tl = vertices[i + 2];
    const BatchVertex& tr = vertices[i + 5];
    bool upright = bl.x == tl.x && br.x == tr.x && bl.y == br.y && tl.y == tr.y;
    if (!upright) return false;
    if (bl.s != tl.s || br.s != tr.s || bl.t != br.t || tl.t != tr.t) return false;
    if (!sideMatches(bl.s, br.s, grid.shiftS, grid.width, br.x - bl.x)) return false;
    if (!sideMatches(tl.t, bl.t, grid.shiftT, grid.height, bl.y - tl.y)) return false;
  }
  return true;
}
