#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Misc/PropertyMap.h"

struct _xmlNode;
class Environment;
class ObjectRepository;

// Reads the levels and the skylines: tile maps in the TMX format of the
// Tiled editor, in the subset the game uses:
// - a "tiles" tile set (its picture, maybe more pictures in further "tiles"
//   sets) before any layer or object group, and for levels a "flags" tile
//   set before the "flags" layers;
// - layers "tiles", "tiles2", "flags" and "flags2" (skylines: "tiles"), each
//   of exactly the map's size, base64 encoded, uncompressed or compressed
//   ("gzip" or "zlib"; either stream is accepted);
// - object groups whose objects take their class from a "type" property,
//   the group's properties serving as defaults.
// Content that breaks these rules is refused with an error naming the file;
// a missing file or a root element other than "map" stops the program.
class TmxParser {
 public:
  // The largest maps accepted: cells per side and cells in all.
  static constexpr int MAX_MAP_SIDE = 16384;
  static constexpr int MAX_MAP_CELLS = 1 << 22;
  // Tile sizes in TMX pixels.
  static constexpr int MAX_TILE_SIZE = 4096;
  // A file larger than this is not read.
  static constexpr size_t MAX_FILE_SIZE = 64u << 20;
  // Global ids from here up carry the flip bits of the format.
  static constexpr int64_t FLIP_BITS_START = 0x20000000;

  // Scales from the game's content and screen scale; pictures are loaded.
  TmxParser();
  TmxParser(float contentScale, float screenScale);
  void setScales(float contentScale, float screenScale);
  // Without pictures the environments get no tile set (they draw nothing):
  // for tools, tests and measurements that need no graphics.
  void setLoadsPictures(bool load) { loadPictures = load; }

  // Builds the level environment with all four layers, fills the level
  // properties and creates every object through the repository's factory.
  // env is null unless the level loaded; on false getError says why.
  bool loadLevel(const std::string& name, ObjectRepository* repository, Environment*& env,
                 PropertyMap& properties);
  // Builds a skyline environment from the "tiles" tile set and layer only.
  bool loadEnvironment(const std::string& name, Environment*& env);
  const std::string& getError() const { return error; }

  // Decodes one layer: its own "width" and "height" into the two sizes and
  // exactly width x height cells (global id minus firstGid, so a cell
  // without a tile holds -firstGid) into a new[] array. False with an error
  // (and cells null) when the data cannot give that.
  bool loadLayerData(_xmlNode* layer, int32_t*& cells, int& width, int& height, int firstGid);
  // A tile set of the file covers the global ids [firstGid, firstGid + count);
  // once any is known, layer cells outside all of them are refused. A count
  // below 0 means unknown: the set then reaches up to the flip bits.
  void addTileSetRange(int64_t firstGid, int64_t count);

  void loadObjectGroup(_xmlNode* group, Environment* env, ObjectRepository* repository);
  void loadObject(_xmlNode* object, Environment* env, ObjectRepository* repository,
                  const PropertyMap& defaults);

 private:
  struct GidRange {
    int64_t first;
    int64_t end;
  };

  bool load(const std::string& name, ObjectRepository* repository, Environment*& env,
            PropertyMap* properties);
  bool loadTileSet(_xmlNode* node, Environment*& env, int mapWidth, int mapHeight);
  bool loadLayer(_xmlNode* node, Environment* env, ObjectRepository* repository, bool level);
  bool gidAllowed(int64_t gid) const;
  // The tile set range holding the id, or null.
  const GidRange* rangeOf(int64_t gid) const;
  // The layer's little-endian ids as cells (id - firstGid) when every one is
  // empty or in one tile set; false when some cell needs the full check.
  bool convertWithinOneRange(const unsigned char* bytes, int count, int firstGid,
                             int32_t* out) const;
  bool fail(const std::string& message);
  // A tile picture that holds no whole tile.
  bool failPictureTooSmall(const std::string& picture);

  float contentScale;
  float screenScale;
  bool loadPictures;
  std::string fileName;
  std::string folder;
  std::string error;
  std::vector<GidRange> gidRanges;
  // Per file being read.
  int tileWidth;
  int tileHeight;
  int tilesFirstGid;
  int flagsFirstGid;
  bool haveTileSet;
  bool haveFlagsTileSet;
  bool haveLayer[4];
};
