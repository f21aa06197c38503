#include "Graphics/OpenGL/PicturePrefetch.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <utility>

#include "Shell/ResourcePaths.h"

namespace {

// Whether decoding under another limit than the one used would have given
// the same: the file's absence (or something else in its place) and a
// missing signature are found before the limit is looked at; a decoded
// picture stands when it fits the new limit.
// Anything else is decoded again.
bool holdsFor(const PngResult& result, const PngPicture& picture, int maxTextureSize) {
  switch (result.status) {
    case PngStatus::NotOpened:
    case PngStatus::NotRegular:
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

// The pictures started together, which the workers take in turn.
struct Batch {
  struct Job {
    std::string path;
    std::promise<std::unique_ptr<TexturePictures>> decoded;
  };
  std::vector<Job> jobs;
  int maxTextureSize = 0;
  std::atomic<size_t> next{0};

  void work() {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      Job& job = jobs[i];
      try {
        std::unique_ptr<TexturePictures> pictures(new TexturePictures());
        decodeTexturePictures(job.path, maxTextureSize, *pictures);
        job.decoded.set_value(std::move(pictures));
      } catch (...) {
        // Handed to the texture that takes it, as its own decoding would throw.
        job.decoded.set_exception(std::current_exception());
      }
    }
  }
};

}  // namespace

void decodeTexturePictures(const std::string& path, int maxTextureSize, TexturePictures& pictures) {
  pictures.path = path;
  pictures.maxTextureSize = maxTextureSize;
  pictures.alphaResult = PngResult();
  pictures.alpha = PngPicture();
  if (path.empty()) {
    pictures.alphaResult.status = PngStatus::NotOpened;
  } else {
    // At their own size: the texture writes any padding itself.
    pictures.alphaResult =
        decodeGreyPng(path + ".alpha.png", maxTextureSize, 0xFF, pictures.alpha, false);
  }
  pictures.color = PngPicture();
  pictures.colorResult = decodeColorPng(path, maxTextureSize, pictures.color, false);
}

PicturePrefetch* PicturePrefetch::shared() {
  static PicturePrefetch prefetch;
  return &prefetch;
}

PicturePrefetch::~PicturePrefetch() { clear(); }

void PicturePrefetch::startNamed(const std::vector<std::string>& names, int maxTextureSize) {
  std::vector<Wanted> pictures;
  for (const std::string& name : names) {
    if (ResourcePaths::isContainedName(name)) {
      pictures.push_back({name, ResourcePaths::instance()->resolve(name)});
    }
  }
  start(pictures, maxTextureSize);
}

void PicturePrefetch::start(const std::vector<Wanted>& pictures, int maxTextureSize) {
  std::shared_ptr<Batch> batch(new Batch());
  batch->maxTextureSize = maxTextureSize;
  std::vector<std::string> names;
  for (const Wanted& wanted : pictures) {
    if (started.count(wanted.name) != 0 ||
        std::find(names.begin(), names.end(), wanted.name) != names.end()) {
      continue;
    }
    names.push_back(wanted.name);
    batch->jobs.emplace_back();
    batch->jobs.back().path = wanted.path;
  }
  // The futures are taken before any worker can fill them.
  std::vector<std::future<Decoded>> futures;
  for (Batch::Job& job : batch->jobs) futures.push_back(job.decoded.get_future());
  int made = 0;
  for (int i = 0; i < WORKERS && static_cast<size_t>(i) < batch->jobs.size(); ++i) {
    try {
      workers.push_back(std::async(std::launch::async, [batch] { batch->work(); }));
      ++made;
    } catch (const std::system_error&) {
      // No more threads to be had: those already made do the whole batch.
      break;
    }
  }
  // With no worker at all each texture decodes its picture itself.
  if (made == 0) return;
  for (size_t i = 0; i < names.size(); ++i) started[names[i]] = std::move(futures[i]);
}

bool PicturePrefetch::take(const std::string& name, const std::string& path, int maxTextureSize,
                           TexturePictures& pictures) {
  auto found = started.find(name);
  if (found == started.end()) return false;
  std::future<Decoded> waiting = std::move(found->second);
  started.erase(found);
  Decoded decoded = waiting.get();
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
  for (std::future<void>& worker : workers) worker.wait();
  workers.clear();
  started.clear();
}
