#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv {

// A decoded picture: 8-bit RGBA rows, top row first.
struct KVImage {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // PNG or JPEG bytes; none when they are not a picture or larger than the cap.
  static std::shared_ptr<KVImage> decode(const std::string& bytes, const std::string& name = "");
  // The picture file at a path, through the process-wide cache keyed by path.
  static std::shared_ptr<const KVImage> named(const std::string& path);
  // Puts a picture into the cache under a name of its own (a downloaded picture).
  static void store(const std::string& name, std::shared_ptr<const KVImage> image);
  static void clearCache();

  // The largest picture accepted, in pixels a side.
  static constexpr int kMaxSide = 4096;
  // The largest picture file read from disk, in bytes.
  static constexpr size_t kMaxFileBytes = 32u << 20;
};

}  // namespace kv
