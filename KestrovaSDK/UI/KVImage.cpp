#include "UI/KVImage.h"

#include <map>
#include <mutex>

#include "Platform/KVFiles.h"

// stb_image from Debian's libstb-dev, compiled into this file alone (its functions
// stay private to it), for PNG and JPEG only.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace kv {

namespace {
std::mutex& cacheLock() {
  static std::mutex lock;
  return lock;
}
std::map<std::string, std::shared_ptr<const KVImage>>& cache() {
  static std::map<std::string, std::shared_ptr<const KVImage>> images;
  return images;
}
}  // namespace

std::shared_ptr<KVImage> KVImage::decode(const std::string& bytes, const std::string& name) {
  if (bytes.empty() || bytes.size() > 0x7fffffff) return nullptr;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Check the size from the header before decoding anything.
  if (!stbi_info_from_memory(data, len, &w, &h, &channels)) return nullptr;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
  if (!pixels) return nullptr;
  auto image = std::make_shared<KVImage>();
  image->name = name;
  image->width = w;
  image->height = h;
  image->rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  return image;
}

std::shared_ptr<const KVImage> KVImage::named(const std::string& path) {
  std::lock_guard<std::mutex> hold(cacheLock());
  auto found = cache().find(path);
  if (found != cache().end()) return found->second;
  // A regular file of a sane size only: a FIFO in the bundle never holds a screen up.
  auto bytes = files::read(path, kMaxFileBytes);
  if (!bytes) return nullptr;
  std::shared_ptr<const KVImage> image = decode(*bytes, path);
  if (image) cache()[path] = image;
  return image;
}

void KVImage::store(const std::string& name, std::shared_ptr<const KVImage> image) {
  std::lock_guard<std::mutex> hold(cacheLock());
  if (image) cache()[name] = std::move(image);
}

void KVImage::clearCache() {
  std::lock_guard<std::mutex> hold(cacheLock());
  cache().clear();
}

}  // namespace kv
