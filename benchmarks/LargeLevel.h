#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/TempDir.h"

// A generated level for the loading measurements, written to a scratch
// content folder: width x height cells, the four layers in base64 with gzip
// (long runs of a few tiles with some scattered ones, so they pack like real
// layers), a group of walking scarabs with everything they need (their
// sheets are copied from the demo content), and the demo tile picture.
class LargeLevel {
 public:
  static const char* const NAME;  // the level's name inside the folder

  LargeLevel(int width = 2000, int height = 200, int objects = 400);
  // The level's file in the folder.
  std::string filePath() const;
  int cells() const { return width * height; }

  TempDir folder;
  int width;
  int height;
  size_t size = 0;  // bytes of the TMX file
};

// The height of a scarab's box in the map, in pixels.
constexpr int SCARAB_HEIGHT = 64;

// A group of walking scarabs (the demo content's sheets), their boxes' left
// edges at these x and their tops at one y, in map pixels.
std::string scarabGroup(const std::vector<int>& xs, int y);

// Loads the level through the game's loader (the level's objects made as the
// game makes them) and deletes it again; false with the loader's error.
bool loadWithGame(const LargeLevel& level, bool pictures, std::string& error);

// The in-tree baseline: the same file read and parsed with libxml2, every
// layer's base64 decoded and inflated with libdeflate, and nothing else.
// Gives the sum of the cells' ids, so that no step can be left out.
unsigned long long loadWithBaseline(const std::string& path);
