#include "Graphics/OpenGL/TexelMapping.h"

#include <cstdint>

namespace {

// Whether the span from a to b takes as many texels as pixels (either
// way round). Unsigned arithmetic: coordinates outside the texture wrap to
// values the bounds test refuses anyway.
bool spansAsManyTexels(int32_t a, int32_t b, int pixels, int shift) {
  const uint32_t texels = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
  const uint32_t wanted = static_cast<uint32_t>(pixels) << shift;
  return texels == wanted || texels == 0u - wanted;
}

}  // namespace

bool mapsTexelsOneToOne(const BatchVertex* vertices, int count, const TexelGrid& grid) {
  // Sides of at most 16384 texels: shifts of 2 or more keep every product
  // below 2^31, so nothing wraps into a false match.
  if (grid.shiftS < 2 || grid.shiftS > 16 || grid.shiftT < 2 || grid.shiftT > 16) return false;
  if (grid.width < 0 || grid.width > 16384 || grid.height < 0 || grid.height > 16384) return false;
  const uint32_t limitS = static_cast<uint32_t>(grid.width) << grid.shiftS;
  const uint32_t limitT = static_cast<uint32_t>(grid.height) << grid.shiftT;
  // Every test of a quad is folded into one word; quads that all pass are
  // the rule, so there is no early way out.
  bool fails = false;
  uint32_t bitsS = 0;
  uint32_t bitsT = 0;
  for (int i = 0; i + 6 <= count; i += 6) {
    const BatchVertex& bl = vertices[i];
    const BatchVertex& br = vertices[i + 1];
    const BatchVertex& tl = vertices[i + 2];
    const BatchVertex& tr = vertices[i + 5];
    const bool upright = ((bl.x ^ tl.x) | (br.x ^ tr.x) | (bl.y ^ br.y) | (tl.y ^ tr.y) |
                          (bl.s ^ tl.s) | (br.s ^ tr.s) | (bl.t ^ br.t) | (tl.t ^ tr.t)) == 0;
    const uint32_t sL = static_cast<uint32_t>(bl.s);
    const uint32_t sR = static_cast<uint32_t>(br.s);
    const uint32_t tT = static_cast<uint32_t>(tl.t);
    const uint32_t tB = static_cast<uint32_t>(bl.t);
    const bool inside = (sL <= limitS) & (sR <= limitS) & (tT <= limitT) & (tB <= limitT);
    const bool sized = spansAsManyTexels(bl.s, br.s, br.x - bl.x, grid.shiftS) &
                       spansAsManyTexels(tl.t, bl.t, bl.y - tl.y, grid.shiftT);
    fails |= !(upright & inside & sized);
    bitsS |= sL | sR;
    bitsT |= tT | tB;
  }
  // Every coordinate on a texel boundary.
  const uint32_t maskS = (1u << grid.shiftS) - 1u;
  const uint32_t maskT = (1u << grid.shiftT) - 1u;
  return !fails && (bitsS & maskS) == 0 && (bitsT & maskT) == 0;
}
