/*
 * Uploads a picture to OpenGL at its first use and hands out the same texture name until clear(),
 * which the destructor also calls, so the GL context must still be current then.
 */
#include "Renderer/KVGlTextures.h"

#include <SDL_opengl.h>

#include "UI/KVImage.h"

namespace kv {

KVGlTextures::~KVGlTextures() { clear(); }

unsigned int KVGlTextures::texture(const std::shared_ptr<const KVImage>& image) {
  if (!image || image->width <= 0 || image->height <= 0) return 0;
  auto found = textures_.find(image.get());
  if (found != textures_.end()) return found->second.second;
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image->rgba.data());
  // Holding the picture keeps its address, which is the map's key, from being reused by another
  // picture while the texture is cached.
  textures_[image.get()] = {image, name};
  return name;
}

void KVGlTextures::clear() {
  for (auto& entry : textures_) glDeleteTextures(1, &entry.second.second);
  textures_.clear();
}

}  // namespace kv
