#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TextureManager;
struct BatchVertex;
struct PngPicture;
struct PngResult;

// One GL texture made from a PNG picture of the content folders, uploaded at
// a power-of-two size with the picture in the top-left corner. A grey
// picture beside it, named like it plus ".alpha.png", gives its alpha
// (white transparent, black opaque). Sizes are screen-scaled pixels: texture
// pixels times Game's screenScale. Only the texture cache creates and
// deletes textures; users retain and release them.
//
// Where the GL context takes sides that are not powers of two, the screen
// scale is 1 and the padding would be at least half of the texture, a
// picture is uploaded at its own size instead, and the
// batch scales the texture coordinates (which stay those of the padded
// size) by a texture matrix. The driver's linear filter and repeat wrap do
// not give the same pixels at another texture size, and neither does
// nearest sampling of a quad that scales or turns the picture; nearest
// sampling of quads that map texels one to one onto pixels does. So the
// picture is padded for good (read again from its file) the first time it
// is drawn otherwise, with linear filtering, or is set to repeat.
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
  // Before the batch draws these quads (in groups of six vertices) from
  // this texture: pads it unless they can be drawn at its own size.
  void prepareDraw(const BatchVertex* vertices, int count);
  // Uploaded at its own size rather than the padded one.
  bool isUnpadded() const { return uploadWidth != pow2Width || uploadHeight != pow2Height; }
  // What the texture matrix scales the batch's coordinates by (1 padded).
  float coordinateScaleS() const;
  float coordinateScaleT() const;

  // Whether pictures may be uploaded at their own size at all (true unless
  // set otherwise); textures loaded afterwards follow it.
  static void allowOwnSizeUploads(bool allowed);

  unsigned int glName;
  int scaledPow2Width;
  int scaledPow2Height;
  float log2Width;
  float log2Height;
  float width;
  float height;
  // One byte per texel of the picture at its own size (rows of maskWidth),
  // or null.
  std::unique_ptr<uint8_t[]> alphaMask;
  int maskWidth;
  int maskHeight;
  int referenceCount;
  std::string name;
  bool linear;
  bool repeat;
  bool keepAlphaMask;
  // The padded size in texture pixels, the size of the last upload (the
  // padded size or the picture's own), and its format (GL_RGBA or GL_RGB).
  int pow2Width;
  int pow2Height;
  int uploadWidth;
  int uploadHeight;
  unsigned int uploadFormat;

 private:
  friend class TextureManager;
  Texture2D(const std::string& name, bool linear, bool repeat, bool keepAlphaMask);
  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;
  void applyTexParameters();
  // Uploads the picture again at the padded size, into the same GL name.
  void padToPowerOfTwo();

  // Set once the picture had to be padded: later reloads pad it too.
  bool padded;
};

// Decodes an alpha picture into one grey byte per pixel, at its own size;
// null when the file does not open. width and height receive the size.
std::unique_ptr<uint8_t[]> loadAlpha(const std::string& path, int& width, int& height);
// The same for an alpha picture already decoded at its own size (its
// pixels are taken).
std::unique_ptr<uint8_t[]> loadAlpha(const std::string& path, const PngResult& result,
                                     PngPicture& picture, int& width, int& height);
