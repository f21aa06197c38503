/*
 * Parses MP4 bytes into nested boxes and serialises them again, with every size computed from the
 * current contents. A tree left unchanged writes back the same bytes, since the header width of
 * each box is remembered. Payloads are copied as they are, so file offsets stored inside them do
 * not follow boxes that move or change size; a test must adjust those itself with setU32.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// An MP4 file's boxes as a tree the tests can rearrange and write back (the
// sizes are worked out again): the boxes that hold boxes are opened, every
// other box is kept as its bytes. For making variants of a good file.
struct Mp4Tree {
  // The container flag decides which member counts: children when set, payload otherwise.
  struct Box {
    std::string type;
    std::string payload;  // when it holds no boxes
    std::vector<Box> children;
    bool container = false;
    bool wideHeader = false;  // a 64-bit size

    // Follows the first child of each matching type and never backtracks, so "trak/mdia" looks
    // only in the first trak. Null means no match. The pointer goes stale when the vector holding
    // the box reallocates.
    Box* find(const std::string& path) {
      size_t slash = path.find('/');
      std::string first = path.substr(0, slash);
      for (Box& child : children) {
        if (child.type != first) continue;
        return slash == std::string::npos ? &child : child.find(path.substr(slash + 1));
      }
      return nullptr;
    }
    // Includes the header: a 10-byte payload gives 18, or 26 with the wide header.
    size_t size() const {
      size_t total = wideHeader ? 16 : 8;
      if (!container) return total + payload.size();
      for (const Box& child : children) total += child.size();
      return total;
    }
    void write(std::string& out) const {
      if (wideHeader) {
        // A 32-bit size of 1 announces that the real size follows the type as 64 bits.
        putU32(out, 1);
        out += type;
        putU32(out, static_cast<uint32_t>(static_cast<uint64_t>(size()) >> 32));
        putU32(out, static_cast<uint32_t>(size()));
      } else {
        putU32(out, static_cast<uint32_t>(size()));
        out += type;
      }
      if (!container) out += payload;
      for (const Box& child : children) child.write(out);
    }
  };

  Box top;  // the file itself

  explicit Mp4Tree(const std::string& bytes) {
    top.container = true;
    top.children = parse(bytes, 0, bytes.size());
  }
  std::string bytes() const {
    std::string out;
    for (const Box& child : top.children) child.write(out);
    return out;
  }
  Box* find(const std::string& path) { return top.find(path); }
  // Requires the whole path to exist, as the result of find is dereferenced unchecked.
  Box& stbl() { return *find("moov/trak/mdia/minf/stbl"); }

  // Big-endian: bytes 00 00 01 02 give 258. The uint8_t casts stop a signed char of 0x80 or more
  // from spreading its sign bit over the higher bytes.
  static uint32_t u32(const std::string& s, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3]));
  }
  static void putU32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
  }
  // Overwrites four existing bytes in place; the string must already reach at + 4.
  static void setU32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
  }

 private:
  static std::vector<Box> parse(const std::string& bytes, size_t at, size_t end) {
    // A type not listed here stays an opaque payload, even if boxes lie inside it.
    static const std::vector<std::string> containers = {"moov", "trak", "mdia", "minf", "stbl", "edts", "dinf"};
    std::vector<Box> boxes;
    while (at < end) {
      if (end - at < 8) throw std::runtime_error("not a box");
      Box box;
      size_t size = u32(bytes, at);
      box.type = bytes.substr(at + 4, 4);
      size_t header = 8;
      if (size == 1) {
        size = static_cast<size_t>((static_cast<uint64_t>(u32(bytes, at + 8)) << 32) | u32(bytes, at + 12));
        header = 16;
        box.wideHeader = true;
      }
      // Comparing with end - at avoids the wrap that at + size could suffer. The lower bound makes
      // every pass advance, and also rejects a size of 0.
      if (size < header || size > end - at) throw std::runtime_error("not a box");
      for (const std::string& c : containers) box.container = box.container || c == box.type;
      if (box.container) {
        // The child range ends with this box, so a child claiming more than its parent holds
        // throws.
        box.children = parse(bytes, at + header, at + size);
      } else {
        box.payload = bytes.substr(at + header, size - header);
      }
      boxes.push_back(box);
      at += size;
    }
    return boxes;
  }
};
