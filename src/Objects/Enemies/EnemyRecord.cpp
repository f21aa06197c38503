/*
 * Writes and reads the single values of a saved record. The stream carries no names here, so a
 * reader must ask for the values in the order in which they were written; writeEmitter and
 * readEmitter are such a pair.
 */
#include "Objects/Enemies/EnemyRecord.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <istream>
#include <stdexcept>

#include "Core/Animation.h"

#include "Core/ProgressRecords.h"
#include "Misc/Log.h"

namespace EnemyRecord {

void writeFlag(std::ostream& out, bool value) { writeByte(out, value ? 1 : 0); }

void writeReal(std::ostream& out, float value) { writeDouble(out, static_cast<double>(value)); }

bool readFlag(std::istream& in) {
  uint8_t value = 0;
  readByte(in, value);
  return value != 0;
}

float readReal(std::istream& in, float fallback) {
  double value = 0.0;
  if (!readDouble(in, value)) return 0.0f;
  // The range is tested on the double, before the cast: a stored 1e300 is finite, yet no float can
  // hold it.
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return fallback;
  return static_cast<float>(value);
}

int readFacing(std::istream& in, int fallback) {
  int32_t value = 0;
  readInt32(in, value);
  return value == 1 || value == -1 ? value : fallback;
}

// Only out_of_range is caught; other exceptions reach the caller.
void readAnimation(std::istream& in, Animation& animation, const char* owner) {
  try {
    animation.loadState(in);
  } catch (const std::out_of_range&) {
    Log::game("%s: saved state names an animation sequence it does not have; ignored", owner);
  }
}

void writeEmitter(std::ostream& out, bool active, bool visible, float timer) {
  writeFlag(out, active);
  writeFlag(out, visible);
  writeReal(out, timer);
}

void readEmitter(std::istream& in, bool& active, bool& visible, float& timer, float fallback) {
  active = readFlag(in);
  visible = readFlag(in);
  timer = readReal(in, fallback);
}

}  // namespace EnemyRecord
