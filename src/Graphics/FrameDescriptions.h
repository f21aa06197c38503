#pragma once

#include <string>

#include "Misc/Vector2D.h"

// How a frame list divides its texture: a grid of columns x rows frames
// starting at regionOrigin, and the anchor as fractions of a frame.
struct FrameLayout {
  int columns = 1;
  int rows = 1;
  Vector2D anchor = Vector2D(0.5f, 0.5f);
  Vector2D regionOrigin;
  // Set by atlas descriptions only; sheets divide their texture's size.
  int frameWidth = 0;
  int frameHeight = 0;
};

// A sheet's dimensions file: lines "columns,rows" (the last one counts) or
// "columns,rows,anchorX,anchorY" (the first one ends the reading). A missing
// file gives the defaults: one frame anchored at its centre. Lines that are
// neither, or name fewer than one column or row, are skipped with a log line.
// While a FrameLayoutCache lives (a level being loaded), each file is read once.
FrameLayout readDimensionsFile(const std::string& path);

// Keeps the dimensions files read while it lives (scopes may nest): the
// enemies of a level read the same few files over and over.
class FrameLayoutCache {
 public:
  FrameLayoutCache();
  ~FrameLayoutCache();
  FrameLayoutCache(const FrameLayoutCache&) = delete;
  FrameLayoutCache& operator=(const FrameLayoutCache&) = delete;
};

enum class AtlasLookup { Found, FileMissing, NameMissing };

// An atlas description: line 1 may set "scale=<value>"; every further line
// is "name=x y width height [columns rows [anchorX anchorY]]" in pixels of
// the atlas at screen scale 1. The first line of that name counts; its
// values are multiplied by the scale times the screen scale.
AtlasLookup readAtlasFile(const std::string& path, const std::string& frameName,
                          float screenScale, FrameLayout& layout);
