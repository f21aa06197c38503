#include <GLES/gl.h>

#include <stdexcept>

#include "Graphics/OpenGL/PicturePrefetch.h"
#include "Graphics/OpenGL/Texture2D.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Graphics/PngDecoder.h"
#include "Misc/Assert.h"
#include "Misc/ContentWhere.h"
#include "Misc/Log.h"
#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"

namespace {

int maxTextureSize() {
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}

// How often the value halves before it reaches 1 (0 below 2).
int halvings(int value) {
  int count = 0;
  while (value >= 2) {
    value >>= 1;
    ++count;
  }
  return count;
}

// Whether the decoded picture counts as having alpha of its own or merged
// in, which decides whether an alpha mask is kept.
bool pictureHasAlpha(const PngPicture& picture, bool alphaPicture) {
  switch (picture.colorType) {
    case 0: return picture.hasTransparencyChunk;
    case 2: return alphaPicture;
    case 3: return picture.hasTransparencyChunk || alphaPicture;
    default: return true;
  }
}

bool uploadsAsRgb(const PngPicture& picture, bool alphaPicture) {
  if (picture.colorType == 4 || picture.colorType == 6) return false;
  if (picture.colorType == 2) return !alphaPicture;
  return !picture.hasTransparencyChunk && !alphaPicture;
}

}  // namespace

std::unique_ptr<uint8_t[]> loadAlpha(const std::string& path, int& width, int& height) {
  PngPicture picture;
  // White margin: transparent once the bytes are inverted.
  PngResult result = decodeGreyPng(path, maxTextureSize(), 0xFF, picture);
  return loadAlpha(path, result, picture, width, height);
}

std::unique_ptr<uint8_t[]> loadAlpha(const std::string& path, const PngResult& result,
                                     PngPicture& picture, int& width, int& height) {
  if (result.status == PngStatus::NotOpened) return nullptr;
  if (!result.ok()) Log::game("Could not read alpha picture %s: %s", path.c_str(), result.message.c_str());
  bool isvalid = result.status != PngStatus::NotPng;
  QUARVL_ASSERT(isvalid);
  bool pngPtr = result.status != PngStatus::CreateReadFailed;
  QUARVL_ASSERT(pngPtr != 0);
  bool infoPtr = result.status != PngStatus::CreateInfoFailed;
  QUARVL_ASSERT(infoPtr != 0);
  if (!result.ok()) QUARVL_ASSERT(false);
  width = picture.width;
  height = picture.height;
  return std::move(picture.pixels);
}

Texture2D::Texture2D(const std::string& textureName, bool isLinear, bool isRepeat, bool keepMask)
    : glName(0),
      scaledPow2Width(0),
      scaledPow2Height(0),
      log2Width(0.0f),
      log2Height(0.0f),
      width(0.0f),
      height(0.0f),
      referenceCount(0),
      name(textureName),
      linear(isLinear),
      repeat(isRepeat),
      keepAlphaMask(keepMask),
      pow2Width(0),
      pow2Height(0),
      uploadFormat(0) {
  reloadTexture();
}

Texture2D::~Texture2D() { deleteGlTexture(); }

void Texture2D::deleteGlTexture() {
  if (glName != 0) {
    GLuint texture = glName;
    glDeleteTextures(1, &texture);
  }
  glName = 0;
}

void Texture2D::reloadTexture() {
  int maxSize = maxTextureSize();
  std::string path = ResourcePaths::instance()->resolve(name);

  // Decoded ahead on a worker thread when the picture was prefetched.
  TexturePictures decoded;
  if (!PicturePrefetch::shared()->take(name, path, maxSize, decoded)) {
    decodeTexturePictures(path, maxSize, decoded);
  }
  int alphaWidth = 0;
  int alphaHeight = 0;
  std::unique_ptr<uint8_t[]> alpha;
  if (!path.empty()) {
    alpha = loadAlpha(path + ".alpha.png", decoded.alphaResult, decoded.alpha, alphaWidth,
                      alphaHeight);
  }

  PngPicture& picture = decoded.color;
  const PngResult& result = decoded.colorResult;
  if (name.empty()) {
    Log::game("A picture is needed but none is named%s", ContentWhere::suffix().c_str());
  } else if (!result.ok()) {
    Log::game("Could not read picture %s (%s): %s%s", name.c_str(), path.c_str(),
              result.message.c_str(), ContentWhere::suffix().c_str());
  }
  if (result.status == PngStatus::CreateReadFailed) {
    throw std::runtime_error("[read_png_file] png_create_read_struct failed");
  }
  if (result.status == PngStatus::CreateInfoFailed) {
    throw std::runtime_error("[read_png_file] png_create_info_struct failed");
  }
  bool fileFound = result.status != PngStatus::NotOpened;
  QUARVL_ASSERT(fileFound);
  bool isvalid = result.status != PngStatus::NotPng;
  QUARVL_ASSERT(isvalid);
  if (!result.ok()) QUARVL_ASSERT(false);

  if (alpha && (alphaWidth != picture.width || alphaHeight != picture.height)) {
    // Merging would read past the smaller picture or mix in its margin.
    Log::game("Alpha picture %s.alpha.png is %dx%d but its picture is %dx%d: not used",
              path.c_str(), alphaWidth, alphaHeight, picture.width, picture.height);
    alpha.reset();
  }
  bool alphaPicture = alpha != nullptr;
  size_t texels = static_cast<size_t>(picture.paddedWidth) * picture.paddedHeight;
  uint8_t* pixels = picture.pixels.get();
  if (alphaPicture) {
    uint8_t* a = alpha.get();
    for (size_t i = 0; i < texels; ++i) {
      a[i] = static_cast<uint8_t>(255 - a[i]);
      pixels[i * 4 + 3] = a[i];
    }
  }

  if (keepAlphaMask && pictureHasAlpha(picture, alphaPicture) && !alphaMask) {
    if (alphaPicture) {
      alphaMask = std::move(alpha);
    } else {
      alphaMask.reset(new uint8_t[texels]);
      for (size_t i = 0; i < texels; ++i) alphaMask[i] = pixels[i * 4 + 3];
    }
  }

  GLenum format = GL_RGBA;
  if (uploadsAsRgb(picture, alphaPicture)) {
    format = GL_RGB;
    // In place: each texel moves to a lower address than it is read from.
    for (size_t i = 0; i < texels; ++i) {
      pixels[i * 3] = pixels[i * 4];
      pixels[i * 3 + 1] = pixels[i * 4 + 1];
      pixels[i * 3 + 2] = pixels[i * 4 + 2];
    }
  }

  GLuint texture = 0;
  glGenTextures(1, &texture);
  glName = texture;
  applyTexParameters();
  // RGB rows of a padded width of 1 or 2 texels are not 4-byte aligned.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), picture.paddedWidth,
               picture.paddedHeight, 0, format, GL_UNSIGNED_BYTE, pixels);
  uploadFormat = format;

  float scale = Game::instance()->screenScale;
  pow2Width = picture.paddedWidth;
  pow2Height = picture.paddedHeight;
  width = static_cast<float>(static_cast<unsigned int>(static_cast<float>(picture.width) * scale));
  height = static_cast<float>(static_cast<unsigned int>(static_cast<float>(picture.height) * scale));
  scaledPow2Width = static_cast<int>(static_cast<float>(picture.paddedWidth) * scale);
  scaledPow2Height = static_cast<int>(static_cast<float>(picture.paddedHeight) * scale);
  log2Width = static_cast<float>(halvings(scaledPow2Width));
  log2Height = static_cast<float>(halvings(scaledPow2Height));
}

void Texture2D::retain() { ++referenceCount; }

void Texture2D::release() {
  int before = referenceCount;
  --referenceCount;
  if (before == 1) TextureManager::instance()->removeTexture(name);
}

void Texture2D::setTexParameters(bool isLinear, bool isRepeat) {
  linear = isLinear;
  repeat = isRepeat;
  applyTexParameters();
}

void Texture2D::applyTexParameters() {
  glBindTexture(GL_TEXTURE_2D, glName);
  GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
