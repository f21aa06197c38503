/*
 * Reads big-endian fields and nested boxes out of bytes held in memory. A box is a cursor and an
 * end: a read checks left() first and moves the cursor only when it succeeds. next() cuts a child
 * off and moves the parent past the whole of it, so reading the child does not disturb the parent.
 * find() is repeated next(), which uses up the boxes it passes; to search from the start again,
 * search a copy.
 */
#include "Audio/Mp4/Mp4Box.h"

uint32_t Mp4Box::code(const char* letters) {
  // The first letter lands in the top byte, as u32 reads it from a file, so "moov" gives
  // 0x6d6f6f76.
  return (static_cast<uint32_t>(static_cast<uint8_t>(letters[0])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(letters[1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(letters[2])) << 8) |
         static_cast<uint32_t>(static_cast<uint8_t>(letters[3]));
}

std::string Mp4Box::name(uint32_t type) {
  std::string letters(4, '?');
  for (int i = 0; i < 4; ++i) {
    char c = static_cast<char>((type >> (24 - 8 * i)) & 0xff);
    if (c >= 0x20 && c < 0x7f) letters[static_cast<size_t>(i)] = c;
  }
  return letters;
}

bool Mp4Box::u8(uint8_t& value) {
  if (left() < 1) return false;
  value = *at++;
  return true;
}

bool Mp4Box::u16(uint16_t& value) {
  if (left() < 2) return false;
  value = static_cast<uint16_t>((at[0] << 8) | at[1]);
  at += 2;
  return true;
}

bool Mp4Box::u32(uint32_t& value) {
  if (left() < 4) return false;
  value = (static_cast<uint32_t>(at[0]) << 24) | (static_cast<uint32_t>(at[1]) << 16) |
          (static_cast<uint32_t>(at[2]) << 8) | static_cast<uint32_t>(at[3]);
  at += 4;
  return true;
}

bool Mp4Box::u64(uint64_t& value) {
  uint32_t high = 0;
  uint32_t low = 0;
  // Checked for all eight bytes at once, so neither u32 below can fail halfway.
  if (left() < 8) return false;
  u32(high);
  u32(low);
  value = (static_cast<uint64_t>(high) << 32) | low;
  return true;
}

bool Mp4Box::skip(size_t count) {
  if (left() < count) return false;
  at += count;
  return true;
}

bool Mp4Box::bytes(size_t count, const uint8_t*& where) {
  if (left() < count) return false;
  where = at;
  at += count;
  return true;
}

bool Mp4Box::next(Mp4Box& child, std::string& error) {
  if (left() == 0) return false;
  uint32_t size32 = 0;
  uint32_t type = 0;
  if (!u32(size32) || !u32(type)) {
    error = "a box inside \"" + name(boxType) + "\" is cut short";
    // With nothing left, a loop over next() ends here.
    at = end;
    return false;
  }
  uint64_t size = size32;
  uint64_t header = 8;
  if (size32 == 1) {
    if (!u64(size)) {
      error = "box \"" + name(type) + "\" is cut short";
      at = end;
      return false;
    }
    header = 16;
  } else if (size32 == 0) {
    size = header + left();  // to the end of the box around it
  }
  // Must come before the subtractions below, which are unsigned and would wrap.
  if (size < header) {
    error = "box \"" + name(type) + "\" has a size smaller than its header";
    at = end;
    return false;
  }
  if (size - header > left()) {
    error = "box \"" + name(type) + "\" is larger than the box \"" + name(boxType) + "\" around it";
    at = end;
    return false;
  }
  size_t body = static_cast<size_t>(size - header);
  child = Mp4Box(type, at, body);
  at += body;
  return true;
}

bool Mp4Box::find(uint32_t type, Mp4Box& child, std::string& error) {
  Mp4Box candidate;
  while (next(candidate, error)) {
    if (candidate.type() == type) {
      child = candidate;
      return true;
    }
  }
  return false;
}
