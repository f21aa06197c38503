#include "Graphics/Tileset.h"

#include <algorithm>
#include <cmath>

#include "Graphics/Color.h"
#include "Graphics/OpenGL/Texture2D.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Misc/Assert.h"
#include "Misc/Log.h"
#include "Shell/ScreenManager.h"

namespace {

// Views this far off any map are not drawn (and stay inside int arithmetic).
const float kFarthestView = 1.0e8f;

}  // namespace

Tileset::Tileset(const std::string& pictureName, int width, int height)
    : tileWidth(width), tileHeight(height) {
  bool tileSizeValid = width > 0 && height > 0;
  if (!tileSizeValid) Log::game("Tile set %s has tiles of %dx%d", pictureName.c_str(), width, height);
  QUARVL_ASSERT(tileSizeValid);
  addImage(pictureName);
}

Tileset::~Tileset() {
  for (TilesetEntry& entry : entries) entry.texture->release();
}

void Tileset::addImage(const std::string& pictureName) {
  Texture2D* texture = TextureManager::instance()->getTexture(pictureName, false, false);
  texture->retain();
  texture->setTexParameters(false, false);
  TilesetEntry entry;
  entry.texture = texture;
  entry.firstTile = getTileCount();
  // Whole tiles only: a picture whose sides are not multiples of the tile
  // size still holds columns x rows tiles, as the map's tile indices count them.
  entry.tilesPerRow = static_cast<int>(texture->width / static_cast<float>(tileWidth));
  int rows = static_cast<int>(texture->height / static_cast<float>(tileHeight));
  entry.tileCount = entry.tilesPerRow * rows;
  entries.push_back(entry);
}

int Tileset::getTileCount() const {
  if (entries.empty()) return 0;
  return entries.back().firstTile + entries.back().tileCount;
}

void Tileset::setTexParameters(bool linear, bool repeat) {
  for (TilesetEntry& entry : entries) entry.texture->setTexParameters(linear, repeat);
}

int Tileset::root(int index) const {
  while (cells[index].link >= 0) index = cells[index].link;
  return index;
}

void Tileset::draw(const TileGrid& layer, const Vector2D& centre, const Vector2D& zoom) {
  const IntRect& area = ScreenManager::instance()->rectangle;
  const int W = area.width;
  const int H = area.height;
  const int total = getTileCount();
  if (total <= 0 || !layer.cells || layer.width <= 0 || layer.height <= 0) return;

  // A zoom far below 1 would give tiles of no pixels at all.
  const int sw = std::max(1, static_cast<int>(static_cast<float>(tileWidth) * zoom.x));
  const int sh = std::max(1, static_cast<int>(static_cast<float>(tileHeight) * zoom.y));

  const float fx = centre.x - static_cast<float>(W) / static_cast<float>(2 * sw);
  const float fy = centre.y - static_cast<float>(H) / static_cast<float>(2 * sh);
  if (!(std::fabs(fx) < kFarthestView) || !(std::fabs(fy) < kFarthestView)) return;
  const int firstCol = static_cast<int>(fx);
  const int firstRow = static_cast<int>(fy);
  const int offX = static_cast<int>(std::roundf(static_cast<float>(sw) * (fx - static_cast<float>(firstCol))));
  const int offY = static_cast<int>(std::roundf(static_cast<float>(sh) * (fy - static_cast<float>(firstRow))));
  const int lastCol = static_cast<int>(fx + static_cast<float>(W / sw));
  const int lastRow = static_cast<int>(fy + static_cast<float>(H / sh));

  // The window covers firstCol..lastCol + 1 and firstRow..lastRow + 1; its
  // cells outside the map are empty and never merge, so only the part
  // inside the map is kept.
  const int c0 = std::max(firstCol, 0);
  const int c1 = std::min(lastCol + 1, layer.width - 1);
  const int r0 = std::max(firstRow, 0);
  const int r1 = std::min(lastRow + 1, layer.height - 1);
  if (c0 > c1 || r0 > r1) return;
  const int gw = c1 - c0 + 1;
  const int gh = r1 - r0 + 1;
  const Color tint = getGlobalTint();
  // Where the window's top left cell lands on the screen.
  const int originX = sw * (c0 - firstCol) - offX;
  const int originY = sh * (r0 - firstRow) - offY;
  const TileQuadCache::Shape shape{gw, gh, sw, sh, tint};
  if (quadCache.draw(shape, layer, c0, r0, entries, originX, originY)) return;
  quadCache.start(shape, layer, c0, r0, entries, originX, originY);
  cells.resize(static_cast<size_t>(gw) * static_cast<size_t>(gh));

  int entry = 0;
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      Cell& cell = cells[(c - c0) + (r - r0) * gw];
      cell.link = -1;
      cell.runWidth = 1;
      cell.runHeight = 1;
      cell.row = r;
      int value = layer.at(c, r);
      if (value < 0 || value >= total) {
        cell.tile = -1;
        cell.entry = -1;
        continue;
      }
      // Neighbouring cells mostly come from the same picture.
      while (value < entries[entry].firstTile) --entry;
      while (value >= entries[entry].firstTile + entries[entry].tileCount) ++entry;
      cell.tile = value;
      cell.entry = entry;
    }
  }

  // Vertical strips: the tile below continues the strip in the picture.
  // The strip's top is followed down the column: a cell joins it or starts
  // the next one.
  for (int c = 0; c < gw; ++c) {
    int top = c;
    for (int r = 0; r + 1 < gh; ++r) {
      Cell& upper = cells[top];
      const int below = c + (r + 1) * gw;
      Cell& lower = cells[below];
      if (upper.tile >= 0 && lower.tile >= 0 && upper.entry == lower.entry &&
          lower.tile == upper.tile + upper.runHeight * entries[upper.entry].tilesPerRow) {
        lower.link = top;
        ++upper.runHeight;
      } else {
        top = below;
      }
    }
  }

  // Then strips of equal height side by side, within one picture row.
  for (int r = 0; r < gh; ++r) {
    for (int c = 0; c + 1 < gw; ++c) {
      int left = root(c + r * gw);
      Cell& run = cells[left];
      Cell& right = cells[c + 1 + r * gw];
      if (right.link >= 0 || cells[c + r * gw].tile < 0 || right.tile < 0) continue;
      if (run.row != right.row || run.runHeight != right.runHeight || run.entry != right.entry) continue;
      if (right.tile != run.tile + run.runWidth) continue;
      const TilesetEntry& e = entries[run.entry];
      if ((right.tile - e.firstTile) / e.tilesPerRow != (run.tile - e.firstTile) / e.tilesPerRow) continue;
      right.link = left;
      ++run.runWidth;
    }
  }

  TextureManager* batch = TextureManager::instance();
  for (int r = 0; r < gh; ++r) {
    for (int c = 0; c < gw; ++c) {
      const Cell& cell = cells[c + r * gw];
      if (cell.link >= 0 || cell.tile < 0) continue;
      const TilesetEntry& e = entries[cell.entry];
      int index = cell.tile - e.firstTile;
      IntRect source((index % e.tilesPerRow) * tileWidth, (index / e.tilesPerRow) * tileHeight,
                     cell.runWidth * tileWidth, cell.runHeight * tileHeight);
      int i = c + c0 - firstCol;
      int j = r + r0 - firstRow;
      IntRect destination(sw * i - offX, sh * j - offY, sw * cell.runWidth, sh * cell.runHeight);
      batch->batchDraw(e.texture, destination, source, tint);
      quadCache.record(e.texture, *batch);
    }
  }
  quadCache.finish();
}
