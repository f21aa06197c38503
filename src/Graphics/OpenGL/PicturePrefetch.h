#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Graphics/PngDecoder.h"

// What a texture is made from: its picture and the grey alpha picture
// beside it, decoded at their own sizes but not yet judged. Decoding logs
// nothing; the texture turns failures into its log lines and assertions
// when it takes them.
struct TexturePictures {
  std::string path;        // the resolved picture file
  int maxTextureSize = 0;  // the limit decoded for; 0 when it was not known
  PngResult alphaResult;   // NotOpened when there is no alpha picture
  PngPicture alpha;
  PngResult colorResult;
  PngPicture color;
};

// Decodes the picture at path and its ".alpha.png" (none for an empty path).
void decodeTexturePictures(const std::string& path, int maxTextureSize, TexturePictures& pictures);

// Pictures decoded ahead of need on worker threads, so that a screen's
// pictures inflate while the program does other work (at launch, while the
// window and its GL context are made). A few workers share the pictures
// started together, taking them in the order given. Textures are still
// made and uploaded on the GL thread, in the order they are asked for; one
// made from a prefetched picture takes it instead of decoding the file
// itself. Used from one thread (the GL thread).
class PicturePrefetch {
 public:
  // Workers for the pictures started together: the largest picture of a
  // screen (its background) on one, the rest on the other.
  static constexpr int WORKERS = 2;

  // The prefetch textures take their pictures from.
  static PicturePrefetch* shared();

  PicturePrefetch() = default;
  ~PicturePrefetch();
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  // Starts decoding the named content pictures, as their names resolve now;
  // maxTextureSize 0 before the GL context tells its limit. A name outside
  // the content folder is left to its texture to refuse (and log).
  void startNamed(const std::vector<std::string>& names, int maxTextureSize);
  // One picture, already resolved to its path: its name and path.
  struct Wanted {
    std::string name;
    std::string path;
  };
  // Starts decoding the pictures not started before.
  void start(const std::vector<Wanted>& pictures, int maxTextureSize);
  // Waits for the named picture and hands it over when it is what decoding
  // that path for that limit gives now; false when it was not started, was
  // read from another file, or may have been judged differently under the
  // limit it was decoded for (it is dropped then).
  bool take(const std::string& name, const std::string& path, int maxTextureSize,
            TexturePictures& pictures);
  // Waits for every decode still running and forgets what was not taken.
  void clear();
  size_t pending() const { return started.size(); }

 private:
  using Decoded = std::unique_ptr<TexturePictures>;

  std::map<std::string, std::future<Decoded>> started;
  std::vector<std::future<void>> workers;
};
