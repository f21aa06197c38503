#pragma once

#include <cstdint>
#include <vector>

#include "Graphics/Color.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Graphics/TileGrid.h"

class Texture2D;
struct TilesetEntry;

// The quads a tile set last drew for one window of map cells, as the batcher
// wrote them, with their corners relative to the window's top left. While the
// next draw has a window of the same cells (same values, same size), the same
// tile size, pictures and tint, those quads are handed to the batch again
// moved by whole pixels to where the window now lies: the same vertices the
// tile set would write again, without merging and writing them anew.
class TileQuadCache {
 public:
  // What decides a window's quads besides its cells.
  struct Shape {
    int columns = 0;
    int rows = 0;
    int tileWidth = 0;   // on screen, in pixels
    int tileHeight = 0;
    Color tint = 0;
  };

  // Batches the kept quads with the window's top left at (x, y) on screen
  // and returns true when they are those of this window; false when it must
  // be drawn anew (then start, record every quad, finish).
  bool draw(const Shape& shape, const TileGrid& layer, int column, int row,
            const std::vector<TilesetEntry>& entries, int x, int y);

  // Forgets the kept quads and starts keeping those of this window, its top
  // left at (x, y) on screen. A window whose corners could leave the batch's
  // short coordinates is not kept.
  void start(const Shape& shape, const TileGrid& layer, int column, int row,
             const std::vector<TilesetEntry>& entries, int x, int y);
  // The quad the batcher has just written, the last six of its vertices.
  void record(Texture2D* texture, const TextureManager& batch);
  void finish();

  // Off, every draw misses (the tile set then draws as it would without).
  void setEnabled(bool on);
  bool isEnabled() const { return enabled; }
  // Whether the last draw batched the kept quads.
  bool wasReused() const { return reused; }

 private:
  struct Picture {
    const Texture2D* texture;
    float log2Width;
    float log2Height;
    int firstTile;
    int tileCount;
    int tilesPerRow;
  };
  struct Run {
    Texture2D* texture;
    int firstQuad;
    int quads;
  };

  bool sameWindow(const Shape& shape, const TileGrid& layer, int column, int row,
                  const std::vector<TilesetEntry>& entries) const;
  bool fitsAt(int x, int y) const;

  bool enabled = true;
  bool kept = false;
  bool recording = false;
  bool reused = false;
  Shape shape;
  std::vector<int32_t> cells;  // the window's cell values, row by row
  std::vector<Picture> pictures;
  std::vector<BatchVertex> vertices;  // six a quad, corners relative to the window
  std::vector<Run> runs;
  int originX = 0;  // where the window lay on screen while recording
  int originY = 0;
};
