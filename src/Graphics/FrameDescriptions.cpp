/*
 * Reads two kinds of text file that say how a texture is cut into frames. Dimensions files are
 * remembered by path while at least one cache scope lives; the scope count and the map are shared
 * between threads, and both are touched only with the mutex held. Atlas files are read anew on
 * each call and searched for a single frame name. Grid sides are held to at least 1, so that
 * dividing a size by them can't meet zero.
 */
#include "Graphics/FrameDescriptions.h"

#include <algorithm>
#include <boost/algorithm/string.hpp>
#include <fstream>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "Misc/Log.h"
#include "Misc/NumberText.h"
#include "Misc/TextFields.h"
#include "Shell/ResourcePaths.h"

namespace {

// More frames a side than any texture has pixels: the frame count stays far
// inside int range.
const int MAX_GRID_SIDE = 16384;

// The layouts read while a FrameLayoutCache lives, by path. Files whose
// reading logged a complaint are read anew each time, so that it shows every time.
std::mutex knownMutex;
int cacheScopes = 0;
std::unordered_map<std::string, FrameLayout> knownLayouts;

FrameLayout readDimensions(const std::string& path, bool& clean);

}  // namespace

FrameLayoutCache::FrameLayoutCache() {
  std::lock_guard<std::mutex> lock(knownMutex);
  ++cacheScopes;
}

FrameLayoutCache::~FrameLayoutCache() {
  std::lock_guard<std::mutex> lock(knownMutex);
  // Scopes nest, so only the end of the last one empties the map.
  if (--cacheScopes == 0) knownLayouts.clear();
}

FrameLayout readDimensionsFile(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(knownMutex);
    // Without a scope the file is read straight away and nothing is stored; this read runs with
    // the mutex held.
    if (cacheScopes == 0) {
      bool clean = true;
      return readDimensions(path, clean);
    }
    auto known = knownLayouts.find(path);
    if (known != knownLayouts.end()) return known->second;
  }
  // The mutex is free during this read, so two threads may read the same file at once; each then
  // stores its layout under the same path.
  bool clean = true;
  FrameLayout layout = readDimensions(path, clean);
  std::lock_guard<std::mutex> lock(knownMutex);
  // The count is checked again because the last scope may have ended during the read, and an entry
  // stored after that would outlive the clearing.
  if (clean && cacheScopes > 0) knownLayouts[path] = layout;
  return layout;
}

namespace {

FrameLayout readDimensions(const std::string& path, bool& clean) {
  FrameLayout layout;
  std::ifstream in;
  if (!fileExists(in, path)) return layout;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    boost::trim(line);
    if (line.empty()) continue;
    std::vector<std::string> fields = splitFields(line, ',');
    if (fields.size() != 2 && fields.size() != 4) {
      Log::game("Skipped line %d of %s: expected columns,rows[,anchorX,anchorY]", number, path.c_str());
      clean = false;
      continue;
    }
    int columns = readLong(fields[0]);
    int rows = readLong(fields[1]);
    if (columns < 1 || rows < 1 || columns > MAX_GRID_SIDE || rows > MAX_GRID_SIDE) {
      Log::game("Skipped line %d of %s: %d columns and %d rows (1 to %d of each)", number,
                path.c_str(), columns, rows, MAX_GRID_SIDE);
      clean = false;
      continue;
    }
    layout.columns = columns;
    layout.rows = rows;
    if (fields.size() == 4) {
      layout.anchor = Vector2D(static_cast<float>(readDouble(fields[2])),
                               static_cast<float>(readDouble(fields[3])));
      break;
    }
  }
  return layout;
}

}  // namespace

AtlasLookup readAtlasFile(const std::string& path, const std::string& frameName,
                          float screenScale, FrameLayout& layout) {
  layout = FrameLayout();
  std::ifstream in;
  if (!fileExists(in, path)) return AtlasLookup::FileMissing;

  std::string line;
  float scale = 1.0f;
  // The first line is used up here whether or not it sets a scale, so a frame described on it is
  // not found.
  if (std::getline(in, line)) {
    std::vector<std::string> parts = splitFields(boost::trim_copy(line), '=');
    if (boost::trim_copy(parts[0]) == "scale") {
      if (parts.size() >= 2) {
        scale = static_cast<float>(readDouble(boost::trim_copy(parts[1])));
      } else {
        Log::game("%s: the scale line has no value; scale 1 is used", path.c_str());
      }
    }
  }
  const float J = scale * screenScale;

  int number = 1;
  while (std::getline(in, line)) {
    ++number;
    boost::trim(line);
    std::vector<std::string> parts = splitFields(line, '=');
    if (parts.size() < 2 || boost::trim_copy(parts[0]) != frameName) continue;
    std::vector<std::string> text = splitFields(boost::trim_copy(parts[1]), ' ');
    if (text.size() < 4) {
      Log::game("Skipped line %d of %s: frame %s needs x, y, width and height", number,
                path.c_str(), frameName.c_str());
      // The search goes on, so a later complete line of the same name can still be used.
      continue;
    }
    std::vector<double> v;
    for (const std::string& value : text) v.push_back(readDouble(value));
    const double j = static_cast<double>(J);
    layout.regionOrigin = Vector2D(static_cast<float>(j * v[0]), static_cast<float>(j * v[1]));
    if (v.size() >= 6) {
      layout.columns = clampToInt(v[4]);
      layout.rows = clampToInt(v[5]);
      if (layout.columns < 1 || layout.rows < 1) {
        Log::game("Line %d of %s: frame %s has %d columns and %d rows; one of each is used",
                  number, path.c_str(), frameName.c_str(), layout.columns, layout.rows);
        if (layout.columns < 1) layout.columns = 1;
        if (layout.rows < 1) layout.rows = 1;
      }
      if (layout.columns > MAX_GRID_SIDE || layout.rows > MAX_GRID_SIDE) {
        Log::game("Line %d of %s: frame %s has %d columns and %d rows; at most %d of each are used",
                  number, path.c_str(), frameName.c_str(), layout.columns, layout.rows,
                  MAX_GRID_SIDE);
        layout.columns = std::min(layout.columns, MAX_GRID_SIDE);
        layout.rows = std::min(layout.rows, MAX_GRID_SIDE);
      }
    }
    // The width read is that of the whole grid, not of one frame: at a combined scale of 0.5, a
    // width of 512 over 4 columns gives frames of 64.
    layout.frameWidth = clampToInt(j * v[2] / layout.columns);
    layout.frameHeight = clampToInt(j * v[3] / layout.rows);
    if (v.size() >= 8) {
      // Anchors are fractions of a frame, so they are not scaled.
      layout.anchor = Vector2D(static_cast<float>(v[6]), static_cast<float>(v[7]));
    }
    return AtlasLookup::Found;
  }
  return AtlasLookup::NameMissing;
}
