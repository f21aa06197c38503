#include <GLES/gl.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "Graphics/OpenGL/PicturePrefetch.h"
#include "Graphics/OpenGL/Texture2D.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Graphics/OpenGL/TexelMapping.h"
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

bool ownSizeUploadsAllowed = true;

bool listsAnySizeExtension(const char* list) {
  for (const char* name : {"GL_OES_texture_npot", "GL_ARB_texture_non_power_of_two"}) {
    size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
      bool starts = at == list || at[-1] == ' ';
      if (starts && (at[length] == ' ' || at[length] == '\0')) return true;
    }
  }
  return false;
}

// Whether the context takes textures whose sides are not powers of two,
// with clamping and nearest sampling (all this game asks of them). Asked
// once: the driver stays the same for every context the game makes.
bool contextTakesAnySize() {
  static int known = -1;
  if (known < 0) {
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list) return false;  // no context yet: ask again next time
    known = listsAnySizeExtension(list) ? 1 : 0;
  }
  return known == 1;
}

// Fills the bound texture outside the picture's width x height with zeros
// (transparent black), a band of rows at a time.
void clearMargin(GLenum format, int width, int height, int sideS, int sideT) {
  const int band = 32;
  const size_t bytesPerTexel = format == GL_RGB ? 3 : 4;
  std::vector<uint8_t> zeros(static_cast<size_t>(sideS) * band * bytesPerTexel, 0);
  for (int y = 0; width < sideS && y < height; y += band) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, width, y, sideS - width, std::min(band, height - y), format,
                    GL_UNSIGNED_BYTE, zeros.data());
  }
  for (int y = height; y < sideT; y += band) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, sideS, std::min(band, sideT - y), format,
                    GL_UNSIGNED_BYTE, zeros.data());
  }
}

}  // namespace

void Texture2D::allowOwnSizeUploads(bool allowed) { ownSizeUploadsAllowed = allowed; }

std::unique_ptr<uint8_t[]> loadAlpha(const std::string& path, int& width, int& height) {
  PngPicture picture;
  // White margin: transparent once the bytes are inverted.
  PngResult result = decodeGreyPng(path, maxTextureSize(), 0xFF, picture, false);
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
      maskWidth(0),
      maskHeight(0),
      referenceCount(0),
      name(textureName),
      linear(isLinear),
      repeat(isRepeat),
      keepAlphaMask(keepMask),
      pow2Width(0),
      pow2Height(0),
      uploadWidth(0),
      uploadHeight(0),
      uploadFormat(0),
      padded(false) {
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

  // Repeating a picture of its own size would leave out the padding the
  // repeat has always shown, and linear filtering samples differently at
  // another size; other screen scales map texels to pixels in ways the
  // one-to-one test below does not follow.
  bool ownSize = ownSizeUploadsAllowed && !padded && !repeat && !linear &&
                 Game::instance()->screenScale == 1.0f && contextTakesAnySize();
  // Decoded at its own size either way: a padded texture gets its margin
  // from a small buffer of zeros, not from a padded copy of the picture.
  PngPicture& picture = decoded.color;
  const PngResult& result = decoded.colorResult;
  // Every batch drawn from a texture of its own size is tested quad by
  // quad: that pays where the padding is at least half the padded texture.
  const size_t ownArea = static_cast<size_t>(picture.width) * picture.height;
  const size_t paddedArea = static_cast<size_t>(picture.paddedWidth) * picture.paddedHeight;
  ownSize = ownSize && ownArea * 2 <= paddedArea;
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
  bool fileFound = result.status != PngStatus::NotOpened && result.status != PngStatus::NotRegular;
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
  const size_t ownTexels = static_cast<size_t>(picture.width) * picture.height;
  const size_t rowLength = static_cast<size_t>(picture.bufferWidth);
  uint8_t* pixels = picture.pixels.get();
  if (alphaPicture) {
    uint8_t* a = alpha.get();
    for (size_t i = 0; i < ownTexels; ++i) a[i] = static_cast<uint8_t>(255 - a[i]);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        pixels[(y * rowLength + x) * 4 + 3] = a[static_cast<size_t>(y) * picture.width + x];
      }
    }
  }

  if (keepAlphaMask && pictureHasAlpha(picture, alphaPicture) && !alphaMask) {
    maskWidth = picture.width;
    maskHeight = picture.height;
    if (alphaPicture) {
      alphaMask = std::move(alpha);
    } else {
      alphaMask.reset(new uint8_t[ownTexels]);
      for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
          alphaMask[static_cast<size_t>(y) * picture.width + x] = pixels[(y * rowLength + x) * 4 + 3];
        }
      }
    }
  }

  const size_t texels = rowLength * picture.bufferHeight;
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

  // A texture padded after its first upload keeps its name: the batch
  // being drawn refers to it.
  if (glName == 0) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glName = texture;
  }
  applyTexParameters();
  // RGB rows of a width of 1 or 2 texels (or of a picture's own odd width)
  // are not 4-byte aligned.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const int sideS = ownSize ? picture.width : picture.paddedWidth;
  const int sideT = ownSize ? picture.height : picture.paddedHeight;
  if (sideS == picture.width && sideT == picture.height) {
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), sideS, sideT, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), sideS, sideT, 0, format,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width, picture.height, format,
                    GL_UNSIGNED_BYTE, pixels);
    clearMargin(format, picture.width, picture.height, sideS, sideT);
  }
  uploadFormat = format;
  uploadWidth = sideS;
  uploadHeight = sideT;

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
  if (repeat && isUnpadded()) {
    padToPowerOfTwo();
  } else {
    applyTexParameters();
  }
}

void Texture2D::padToPowerOfTwo() {
  padded = true;
  if (isUnpadded()) reloadTexture();
}

void Texture2D::prepareDraw(const BatchVertex* vertices, int count) {
  if (!isUnpadded()) return;
  const TexelGrid grid{uploadWidth, uploadHeight, 16 - static_cast<int>(log2Width),
                       16 - static_cast<int>(log2Height)};
  if (linear || !mapsTexelsOneToOne(vertices, count, grid)) padToPowerOfTwo();
}

float Texture2D::coordinateScaleS() const {
  return uploadWidth > 0 ? static_cast<float>(pow2Width) / static_cast<float>(uploadWidth) : 1.0f;
}

float Texture2D::coordinateScaleT() const {
  return uploadHeight > 0 ? static_cast<float>(pow2Height) / static_cast<float>(uploadHeight)
                          : 1.0f;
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
