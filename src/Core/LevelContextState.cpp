// The context block of the level state file.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>

#include "Core/LevelContext.h"
#include "Core/ProgressRecords.h"
#include "Misc/Log.h"

namespace {

void writeDouble(std::ostream& out, double value) {
  unsigned char bytes[8];
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  out.write(reinterpret_cast<const char*>(bytes), 8);
}

// A double narrowed to float; 0 when the read fails or the value is no
// number a float can hold.
bool readNarrowed(std::istream& in, float& value) {
  value = 0.0f;
  unsigned char bytes[8];
  if (!in.read(reinterpret_cast<char*>(bytes), 8)) return false;
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  double read;
  std::memcpy(&read, &bits, sizeof read);
  if (std::isfinite(read) && std::fabs(read) <= FLT_MAX) value = static_cast<float>(read);
  return true;
}

}  // namespace

void LevelContext::writeState(std::ostream& out) const {
  writeInt32(out, lives);
  writeInt32(out, energyLimit);
  writeInt32(out, score);
  writeDouble(out, levelTime);
  // A name longer than a record cannot be read back; it is left out.
  int32_t storable = 0;
  for (const auto& entry : keyRegistry.getEntries()) {
    if (entry.first.size() <= static_cast<size_t>(ProgressRecords::maxRecordLength)) ++storable;
  }
  writeInt32(out, storable);
  for (const auto& entry : keyRegistry.getEntries()) {
    if (entry.first.size() > static_cast<size_t>(ProgressRecords::maxRecordLength)) {
      Log::game("Key name too long to save, left out: %.40s...", entry.first.c_str());
      continue;
    }
    writeRecord(out, entry.first);
    writeInt32(out, entry.second);
  }
  writeInt32(out, static_cast<int32_t>(collectedIds.size()));
  for (int32_t id : collectedIds) writeInt32(out, id);
  writeDouble(out, peakJumpAcceleration);
}

bool LevelContext::readState(std::istream& in) {
  int32_t value = 0;
  readInt32(in, value);
  lives = value;
  readInt32(in, value);
  energyLimit = value;
  readInt32(in, value);
  score = value;
  readNarrowed(in, levelTime);

  keyRegistry.clear();
  int32_t entries = 0;
  readInt32(in, entries);
  for (int32_t i = 0; i < entries; ++i) {
    std::string name = readRecord(in);
    int32_t count = 0;
    readInt32(in, count);
    if (!in) {
      // Every entry after a break reads as the empty name with count 0;
      // one such entry says the same without reading on for each.
      keyRegistry.set(std::string(), 0);
      break;
    }
    keyRegistry.set(name, count);
  }

  int32_t ids = 0;
  readInt32(in, ids);
  for (int32_t i = 0; i < ids; ++i) {
    int32_t id = 0;
    readInt32(in, id);
    collectedIds.insert(id);
    if (!in) break;
  }
  readNarrowed(in, peakJumpAcceleration);
  return static_cast<bool>(in);
}
