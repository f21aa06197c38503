/*
 * Replays the quads of a tile window as long as nothing that shaped them has changed. A draw that
 * misses leads the caller through start, one record for each quad and finish, and only finish
 * makes the new copy usable. Corners are stored relative to the window, so a scroll by whole
 * pixels needs just a new offset.
 */
#include "Graphics/TileQuadCache.h"

#include <cstring>

#include "Graphics/OpenGL/Texture2D.h"
#include "Graphics/Tileset.h"

namespace {

bool inShortRange(long long value) { return value >= -32768 && value <= 32767; }

}  // namespace

bool TileQuadCache::sameWindow(const Shape& s, const TileGrid& layer, int column, int row,
                               const std::vector<TilesetEntry>& entries) const {
  if (s.columns != shape.columns || s.rows != shape.rows || s.tileWidth != shape.tileWidth ||
      s.tileHeight != shape.tileHeight || s.tint != shape.tint) {
    return false;
  }
  if (entries.size() != pictures.size()) return false;
  // Sizes are compared with the copies taken at start, so a texture that changed size behind the
  // same pointer misses too.
  for (size_t i = 0; i < entries.size(); ++i) {
    const TilesetEntry& e = entries[i];
    const Picture& p = pictures[i];
    if (e.texture != p.texture || e.texture->log2Width != p.log2Width ||
        e.texture->log2Height != p.log2Height || e.firstTile != p.firstTile ||
        e.tileCount != p.tileCount || e.tilesPerRow != p.tilesPerRow) {
      return false;
    }
  }
  const size_t rowBytes = static_cast<size_t>(s.columns) * sizeof(int32_t);
  for (int r = 0; r < s.rows; ++r) {
    // Map rows lie layer.width cells apart, the kept copy is packed at s.columns: in a map 10
    // wide, column 3 of row 2 is cell 23. The window must lie inside the map, as nothing here
    // checks it.
    const int32_t* now = layer.cells + column + static_cast<ptrdiff_t>(row + r) * layer.width;
    if (std::memcmp(now, cells.data() + static_cast<size_t>(r) * s.columns, rowBytes) != 0) return false;
  }
  return true;
}

// Both corners must fit: a window 1000 wide at x = 32000 would end at 33000, past 32767.
bool TileQuadCache::fitsAt(int x, int y) const {
  const long long width = static_cast<long long>(shape.columns) * shape.tileWidth;
  const long long height = static_cast<long long>(shape.rows) * shape.tileHeight;
  return inShortRange(width) && inShortRange(height) && inShortRange(x) && inShortRange(y) &&
         inShortRange(x + width) && inShortRange(y + height);
}

bool TileQuadCache::draw(const Shape& s, const TileGrid& layer, int column, int row,
                         const std::vector<TilesetEntry>& entries, int x, int y) {
  // The order matters: fitsAt measures the stored shape, which equals s only once sameWindow has
  // agreed.
  reused = kept && sameWindow(s, layer, column, row, entries) && fitsAt(x, y);
  if (!reused) return false;
  TextureManager* batch = TextureManager::instance();
  for (const Run& run : runs) {
    batch->batchQuads(run.texture, vertices.data() + static_cast<size_t>(run.firstQuad) * 6, run.quads,
                      x, y);
  }
  return true;
}

void TileQuadCache::start(const Shape& s, const TileGrid& layer, int column, int row,
                          const std::vector<TilesetEntry>& entries, int x, int y) {
  // Cleared first, so that a recording that never reaches finish leaves nothing to replay.
  kept = false;
  vertices.clear();
  runs.clear();
  // Must come before fitsAt, which reads the stored shape.
  shape = s;
  recording = enabled && fitsAt(x, y);
  if (!recording) return;
  originX = x;
  originY = y;
  cells.resize(static_cast<size_t>(s.columns) * static_cast<size_t>(s.rows));
  for (int r = 0; r < s.rows; ++r) {
    const int32_t* from = layer.cells + column + static_cast<ptrdiff_t>(row + r) * layer.width;
    std::memcpy(cells.data() + static_cast<size_t>(r) * s.columns, from,
                static_cast<size_t>(s.columns) * sizeof(int32_t));
  }
  pictures.clear();
  for (const TilesetEntry& e : entries) {
    pictures.push_back(Picture{e.texture, e.texture->log2Width, e.texture->log2Height, e.firstTile,
                               e.tileCount, e.tilesPerRow});
  }
}

void TileQuadCache::record(Texture2D* texture, const TextureManager& batch) {
  if (!recording) return;
  // Call this straight after the batcher wrote the quad; after a later one, the wrong six vertices
  // would be copied.
  const BatchVertex* quad = batch.getVertices() + batch.getVertexCount() - 6;
  const int quadIndex = static_cast<int>(vertices.size() / 6);
  for (int i = 0; i < 6; ++i) {
    BatchVertex v = quad[i];
    v.x = static_cast<int16_t>(v.x - originX);
    v.y = static_cast<int16_t>(v.y - originY);
    vertices.push_back(v);
  }
  // Only neighbours share a run, which keeps the drawing order: textures A A B A give runs of 2, 1
  // and 1 quads.
  if (runs.empty() || runs.back().texture != texture) runs.push_back(Run{texture, quadIndex, 0});
  ++runs.back().quads;
}

void TileQuadCache::finish() {
  // A window that start refused stays unkept, so the next draw misses again.
  kept = recording;
  recording = false;
}

void TileQuadCache::setEnabled(bool on) {
  enabled = on;
  if (!on) {
    kept = false;
    recording = false;
  }
}
