/*
 * Converts the pieces of a level object's saved record to and from a stream. Nothing tags a value,
 * so loading must read in the order of saving.
 */
#include "Objects/SavedValues.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "Core/Animation.h"
#include "Core/ProgressRecords.h"
#include "Misc/Log.h"

namespace SavedValues {

void writeFlag(std::ostream& out, bool value) { writeByte(out, value ? 1 : 0); }

void writeFloat(std::ostream& out, float value) { writeDouble(out, static_cast<double>(value)); }

bool readFlag(std::istream& in) {
  uint8_t value = 0;
  readByte(in, value);
  return value != 0;
}

float readFloat(std::istream& in, float fallback) {
  double value = 0.0;
  if (!readDouble(in, value)) return 0.0f;
  // Tested as a double, before the cast: 1e39 is finite here but above FLT_MAX, about 3.4e38, so
  // it gives the fallback.
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return fallback;
  return static_cast<float>(value);
}

int readFacing(std::istream& in, int fallback) {
  int32_t value = 0;
  readInt32(in, value);
  // Unlike in readFloat, a failed read also ends here, its 0 giving the fallback.
  return value == 1 || value == -1 ? value : fallback;
}

void readAnimation(std::istream& in, Animation& animation, const char* owner) {
  try {
    animation.loadState(in);
  } catch (const std::out_of_range&) {
    Log::game("%s: saved state names an animation sequence it does not have; ignored", owner);
  }
}

}  // namespace SavedValues
