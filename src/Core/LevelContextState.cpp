// The context block of the level state file.
#include <istream>
#include <ostream>

#include "Core/LevelContext.h"
#include "Core/ProgressRecords.h"
#include "Misc/Log.h"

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
