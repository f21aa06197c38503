/*
 * Turns numbers and short texts into bytes and back, building integers by shifts so that the
 * layout does not depend on the machine's byte order. The stream carries no type marks, so reads
 * must follow the order and types of the writes.
 */
#include "Core/ProgressRecords.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>

#include "Misc/Log.h"

void writeInt32(std::ostream& stream, int32_t value) {
  // Unsigned bits make the shifts well defined for negative values too. For example, 300 is
  // written as the bytes 2C 01 00 00.
  uint32_t bits = static_cast<uint32_t>(value);
  char bytes[4] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                   static_cast<char>((bits >> 16) & 0xFF), static_cast<char>((bits >> 24) & 0xFF)};
  stream.write(bytes, 4);
}

bool readInt32(std::istream& stream, int32_t& value) {
  unsigned char bytes[4];
  value = 0;
  if (!stream.read(reinterpret_cast<char*>(bytes), 4)) return false;
  uint32_t bits = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                  (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  value = static_cast<int32_t>(bits);
  return true;
}

void writeByte(std::ostream& stream, uint8_t value) { stream.put(static_cast<char>(value)); }

bool readByte(std::istream& stream, uint8_t& value) {
  char c = 0;
  value = 0;
  if (!stream.get(c)) return false;
  value = static_cast<uint8_t>(c);
  return true;
}

void writeDouble(std::ostream& stream, double value) {
  unsigned char bytes[8];
  uint64_t bits;
  // Copying the bits avoids the undefined behaviour of reading a double through an integer
  // pointer.
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  stream.write(reinterpret_cast<const char*>(bytes), 8);
}

bool readDouble(std::istream& stream, double& value) {
  value = 0.0;
  unsigned char bytes[8];
  if (!stream.read(reinterpret_cast<char*>(bytes), 8)) return false;
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

bool readNarrowed(std::istream& stream, float& value) {
  value = 0.0f;
  double read = 0.0;
  if (!readDouble(stream, read)) return false;
  // The range is checked first because converting a double beyond float's range is undefined. A
  // stored 1e300 gives 0 and still returns true: its 8 bytes are consumed, so the next field lines
  // up.
  if (std::isfinite(read) && std::fabs(read) <= FLT_MAX) value = static_cast<float>(read);
  return true;
}

bool writeRecord(std::ostream& stream, const std::string& text) {
  // Checked before the length goes out, so a refused text leaves no half record behind.
  if (text.size() > static_cast<size_t>(ProgressRecords::maxRecordLength)) {
    Log::game("Record of %zu bytes is too long to be read back; not written: %.40s...",
              text.size(), text.c_str());
    return false;
  }
  writeInt32(stream, static_cast<int32_t>(text.size()));
  stream.write(text.data(), static_cast<std::streamsize>(text.size()));
  return true;
}

std::string readRecord(std::istream& stream) {
  int32_t length = 0;
  if (!readInt32(stream, length)) return std::string();
  if (length < 0 || length > ProgressRecords::maxRecordLength) {
    stream.setstate(std::ios::failbit);
    return std::string();
  }
  std::string text(static_cast<size_t>(length), '\0');
  // A stored empty text and a failed read both return an empty string; only the stream's state
  // tells them apart.
  if (length > 0 && !stream.read(&text[0], length)) return std::string();
  return text;
}
