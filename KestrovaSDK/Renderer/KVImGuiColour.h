#pragma once

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "UI/KVGeometry.h"

namespace kv {

// A colour of the client's screens as ImGui packs it, its alpha times `alpha`.
inline ImU32 colourOf(const KVColor& colour, float alpha = 1.0f) {
  const KVRgba c = rgbaOf(colour);
  auto byte = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha));
}

}  // namespace kv
