#pragma once

#include <string>
#include <vector>

#include "Graphics/TileGrid.h"
#include "Graphics/TileQuadCache.h"
#include "Misc/Vector2D.h"

class Texture2D;

// One tile picture of a tile set: its texture (retained) and the range of
// tile indices it holds, numbered row by row from its top left.
struct TilesetEntry {
  Texture2D* texture;
  int firstTile;
  int tileCount;
  int tilesPerRow;
};

// The tile pictures of a tile map. It draws any layer of map cells, merging
// cells that sit side by side in the map as they do in the picture into one
// quad of the batch, under the global tint.
class Tileset {
 public:
  Tileset(const std::string& pictureName, int tileWidth, int tileHeight);
  ~Tileset();

  // A further picture; its tiles follow those of the pictures before it.
  void addImage(const std::string& pictureName);
  void setTexParameters(bool linear, bool repeat);
  int getTileWidth() const { return tileWidth; }
  int getTileHeight() const { return tileHeight; }
  // Tiles of all pictures together.
  int getTileCount() const;
  const std::vector<TilesetEntry>& getEntries() const { return entries; }

  // Draws the layer so that the view centre (in tiles) lands on the centre
  // of the game area, tiles scaled by the zoom. Between the batch's begin and end.
  // While the window of cells in view stays the same, the quads of the last
  // draw are batched again, moved to where the window now lies.
  void draw(const TileGrid& layer, const Vector2D& centre, const Vector2D& zoom);
  // Off, every draw merges and writes its quads anew (to compare with).
  void setQuadCaching(bool on) { quadCache.setEnabled(on); }
  // Whether the last draw batched the quads of the draw before again.
  bool reusedLastQuads() const { return quadCache.wasReused(); }

 private:
  Tileset(const Tileset&) = delete;
  Tileset& operator=(const Tileset&) = delete;

  struct Cell {
    int tile;       // -1 for none
    int entry;
    int link;       // index of the cell this one was merged into; -1 for none
    int runWidth;
    int runHeight;
    int row;        // map row
  };
  int root(int index) const;

  std::vector<TilesetEntry> entries;
  int tileWidth;
  int tileHeight;
  std::vector<Cell> cells;  // the window's cells, rebuilt by every draw that merges
  TileQuadCache quadCache;
};
