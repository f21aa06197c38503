#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TextureManager;
struct PngPicture;
struct PngResult;

// One GL texture made from a PNG picture of the content folders, uploaded at
// a power-of-two size with the picture in the top-left corner. A grey
// picture beside it, named like it plus ".alpha.png", gives its alpha
// (white transparent, black opaque). Sizes are screen-scaled pixels: texture
// pixels times Game's screenScale. Only the texture cache creates and
// deletes textures; users retain and release them.
class Texture2D {
 public:
  void reloadTexture();
  void retain();
  // The last release removes the texture from the cache, which deletes it.
  void release();
  void setTexParameters(bool linear, bool repeat);
  const uint8_t* getAlphaMask() const { return alphaMask.get(); }
  // Deletes the GL texture (the cache does this before a reload of all).
  void deleteGlTexture();

  unsigned int glName;
  int scaledPow2Width;
  int scaledPow2Height;
  float log2Width;
  float log2Height;
  float width;
  float height;
  // One byte per texel of the padded picture (rows of pow2Width), or null.
  std::unique_ptr<uint8_t[]> alphaMask;
  int referenceCount;
  std::string name;
  bool linear;
  bool repeat;
  bool keepAlphaMask;
  // The padded size in texture pixels, and the format of the last upload
  // (GL_RGBA or GL_RGB).
  int pow2Width;
  int pow2Height;
  unsigned int uploadFormat;

 private:
  friend class TextureManager;
  Texture2D(const std::string& name, bool linear, bool repeat, bool keepAlphaMask);
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;
  void applyTexParameters();
};

// Decodes an alpha picture into one grey byte per texel of its padded size
// (margin white, so transparent once inverted); null when the file does not
// open. width and height receive the picture's own size.
std::unique_ptr<uint8_t[]> loadAlpha(const std::string& path, int& width, int& height);
// The same for an alpha picture already decoded (its pixels are taken).
std::unique_ptr<uint8_t[]> loadAlpha(const std::string& path, const PngResult& result,
                                     PngPicture& picture, int& width, int& height);
