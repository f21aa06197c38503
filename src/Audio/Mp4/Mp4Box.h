#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One box of an MP4 (ISO base media) file that is in memory: its four-letter
// type and its body, read front to back with big-endian reads that never go
// past the body's end. The body's bytes belong to whoever read them in.
class Mp4Box {
 public:
  Mp4Box() = default;
  Mp4Box(uint32_t type, const uint8_t* body, size_t size) : boxType(type), at(body), end(body + size) {}

  // The type from its four letters ("moov").
  static uint32_t code(const char* letters);
  // The four letters of a type, unprintable ones as '?'.
  static std::string name(uint32_t type);

  uint32_t type() const { return boxType; }
  size_t left() const { return static_cast<size_t>(end - at); }

  // Each reads the next bytes, or gives false (and reads nothing) when
  // fewer are left.
  bool u8(uint8_t& value);
  bool u16(uint16_t& value);
  bool u32(uint32_t& value);
  bool u64(uint64_t& value);
  bool skip(size_t count);
  // The next count bytes where they stand.
  bool bytes(size_t count, const uint8_t*& where);

  // The next child box in the rest of this one. False at the end, and also
  // when the child's size does not fit (then error says why and the rest
  // is given up).
  bool next(Mp4Box& child, std::string& error);
  // The first child of that type in the rest: false, with error empty, when
  // there is none; false with error set when the children are broken.
  bool find(uint32_t type, Mp4Box& child, std::string& error);

 private:
  uint32_t boxType = 0;
  const uint8_t* at = nullptr;
  const uint8_t* end = nullptr;
};
