#pragma once

#include <cstdint>

// What a cell of the flags layer means to the movement and to the objects.
// Every value not named here (including the negative value of a cell without
// a flag tile) stops falls and nothing else: a platform that can be jumped
// through from below.
enum TileFlag {
  FLAG_FREE = 0,
  FLAG_SOLID = 1,
  FLAG_LADDER = 2,
  FLAG_LADDER_TOP = 3,
  FLAG_FIRM_GROUND = 4,
  FLAG_DEADLY = 11,
  FLAG_HURTING = 12,
  FLAG_SLIDE_RIGHT = 13,
  FLAG_SLIDE_LEFT = 14,
  FLAG_GUIDE_RIGHT = 15,
  FLAG_GUIDE_LEFT = 16,
  FLAG_GUIDE_UP = 17,
  FLAG_GUIDE_DOWN = 18,
  FLAG_SINK = 20
};

// The four tile layers of a level as row-major grids of width x height cells:
// cell (c, r) is entry c + r * width and covers [c, c+1) x [r, r+1) in tiles.
// The tile layers hold tile indices (a cell without a tile is negative), the
// flag layers TileFlag values.
//
// Reads outside the map (or of a layer that was never handed in) never touch
// memory past the arrays: the tile layers answer OUTSIDE_TILE (no tile), the
// flag layers answer FLAG_FREE above the map (row < 0), so a hero can jump out
// at the top and come back, and FLAG_SOLID beside and below it, so nothing
// walks or falls out of the level.
class Map {
 public:
  static constexpr int32_t OUTSIDE_TILE = -1;

  Map(int width, int height);
  ~Map();

  int getWidth() const { return width; }
  int getHeight() const { return height; }
  bool contains(int column, int row) const {
    return column >= 0 && column < width && row >= 0 && row < height;
  }

  // Each takes ownership of a whole layer of width x height cells (allocated
  // with new[]) and deletes the array it replaces.
  void setTiles(int32_t* cells);
  void setTiles2(int32_t* cells);
  void setFlagsArray(int32_t* cells);
  void setFlags2Array(int32_t* cells);

  int getTile(int column, int row) const { return readTile(tiles, column, row); }
  int getTile2(int column, int row) const { return readTile(tiles2, column, row); }
  int getFlags(int column, int row) const { return readFlag(flags, column, row); }
  int getFlags2(int column, int row) const { return readFlag(flags2, column, row); }

  // Writes one cell; a cell outside the map is a programming error and stops
  // the program.
  void setTile(int x, int y, int value);
  void setFlags(int x, int y, int value);

  // The raw layers (null when never handed in), for drawing.
  const int32_t* getTilesArray() const { return tiles; }
  const int32_t* getTiles2Array() const { return tiles2; }
  const int32_t* getFlagsArray() const { return flags; }
  const int32_t* getFlags2Array() const { return flags2; }

 private:
  Map(const Map&) = delete;
  Map& operator=(const Map&) = delete;

  int readTile(const int32_t* layer, int column, int row) const {
    if (!layer || !contains(column, row)) return OUTSIDE_TILE;
    return layer[column + row * width];
  }
  int readFlag(const int32_t* layer, int column, int row) const {
    if (layer && contains(column, row)) return layer[column + row * width];
    return row < 0 ? FLAG_FREE : FLAG_SOLID;
  }

  int32_t* tiles;
  int32_t* tiles2;
  int32_t* flags;
  int32_t* flags2;
  int width;
  int height;
};
