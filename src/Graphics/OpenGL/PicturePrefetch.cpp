#include "Graphics/OpenGL/PicturePrefetch.h"

#include <system_error>
#include <utility>

#include "Shell/ResourcePaths.h"

namespace {

// Whether decoding under another limit than the one used would have given
// the same: the file's absence and a broken header are found before the
// limit is looked at; a decoded picture stands when it fits the new limit.
// Anything else is decoded again.
bool holdsFor(const PngResult& result, const PngPicture& picture, int maxTextureSize) {
  switch (result.status) {
    case PngStatus::NotOpened:
    case PngStatus::NotPng:
      return true;
    case PngStatus::Ok: {
      int limit = textureSideLimit(maxTextureSize);
      return picture.paddedWidth <= limit && picture.paddedHeight <= limit;
    }
    default:
      return false;
  }
}

}  // namespace

void decodeTexturePictures(const std::string& path, int maxTextureSize, TexturePictures& pictures) {
  pictures.path = path;
  pictures.maxTextureSize = maxTextureSize;
  pictures.alphaResult = PngResult();
  pictures.alpha = PngPicture();
  if (path.empty()) {
    pictures.alphaResult.status = PngStatus::NotOpened;
  } else {
    // White margin: transparent once the bytes are inverted.
    pictures.alphaResult = decodeGreyPng(path + ".alpha.png", maxTextureSize, 0xFF, pictures.alpha);
  }
  pictures.color = PngPicture();
  pictures.colorResult = decodeColorPng(path, maxTextureSize, pictures.color);
}

PicturePrefetch* PicturePrefetch::shared() {
  static PicturePrefetch prefetch;
  return &prefetch;
}

PicturePrefetch::~PicturePrefetch() { clear(); }

void PicturePrefetch::startNamed(const std::vector<std::string>& names, int maxTextureSize) {
  for (const std::string& name : names) {
    if (!ResourcePaths::isContainedName(name)) continue;
    start(name, ResourcePaths::instance()->resolve(name), maxTextureSize);
  }
}

void PicturePrefetch::start(const std::string& name, const std::string& path, int maxTextureSize) {
  if (started.count(name) != 0) return;
  try {
    started[name] = std::async(std::launch::async, [path, maxTextureSize] {
      std::unique_ptr<TexturePictures> pictures(new TexturePictures());
      decodeTexturePictures(path, maxTextureSize, *pictures);
      return pictures;
    });
  } catch (const std::system_error&) {
    // No thread to be had: the texture decodes its picture itself when asked for.
    started.erase(name);
  }
}

bool PicturePrefetch::take(const std::string& name, const std::string& path, int maxTextureSize,
                           TexturePictures& pictures) {
  auto found = started.find(name);
  if (found == started.end()) return false;
  std::unique_ptr<TexturePictures> decoded = found->second.get();
  started.erase(found);
  if (decoded->path != path) return false;
  if (decoded->maxTextureSize != maxTextureSize &&
      !(holdsFor(decoded->alphaResult, decoded->alpha, maxTextureSize) &&
        holdsFor(decoded->colorResult, decoded->color, maxTextureSize))) {
    return false;
  }
  pictures = std::move(*decoded);
  pictures.maxTextureSize = maxTextureSize;
  return true;
}

void PicturePrefetch::clear() {
  for (auto& entry : started) entry.second.wait();
  started.clear();
}
