#pragma once

#include <map>
#include <memory>

namespace kv {

struct KVImage;

// The OpenGL textures of the pictures a renderer has drawn, made on first use and
// kept while the picture lives in the cache.
class KVGlTextures {
 public:
  ~KVGlTextures();
  // The texture name for a picture, 0 when there is none.
  unsigned int texture(const std::shared_ptr<const KVImage>& image);
  void clear();

 private:
  std::map<const KVImage*, std::pair<std::shared_ptr<const KVImage>, unsigned int>> textures_;
};

}  // namespace kv
