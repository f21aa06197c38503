#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// The building blocks of the save streams: little-endian 32-bit integers,
// single bytes, and records (a 32-bit length followed by that many bytes of
// text, no terminator). A record holds at most 256 bytes.
namespace ProgressRecords {
constexpr int32_t maxRecordLength = 256;
}

// Writes one record. A text longer than 256 bytes could never be read back;
// it is not written at all (the stream stays as it was, a line is logged) and
// the result is false.
bool writeRecord(std::ostream& stream, const std::string& text);
// Reads one record; the empty text when the stream fails. A stored length
// outside 0 to 256 marks a damaged stream: nothing more is read and the stream
// is put into its failed state, so that every later read fails as well.
std::string readRecord(std::istream& stream);

void writeInt32(std::ostream& stream, int32_t value);
// False, and the value 0, when the stream fails.
bool readInt32(std::istream& stream, int32_t& value);
void writeByte(std::ostream& stream, uint8_t value);
// False, and the value 0, when the stream fails.
bool readByte(std::istream& stream, uint8_t& value);
// An 8-byte IEEE double, little-endian.
void writeDouble(std::ostream& stream, double value);
// False, and the value 0, when the stream fails; the value as stored
// otherwise (which may be no finite number).
bool readDouble(std::istream& stream, double& value);
// A double narrowed to float; 0 when the read fails or the value is no
// number a float can hold. False only when the read fails.
bool readNarrowed(std::istream& stream, float& value);
