/*
 * Keeps a camera over one tile map, converts between tiles and pixels, and tests boxes against the
 * map's flags. The constructor derives the camera bounds from the view, tile and map sizes, and
 * getViewOrigin applies them whenever the centre is read by worldToView or draw. Cell queries and
 * edits go straight to the map, so rectHasFlag and clipMovement see a changed cell at once.
 * clipMovement changes nothing itself: it returns the displacement that the caller may apply.
 */
#include "Core/Environment.h"

#include <algorithm>
#include <cmath>

#include "Core/Map.h"
#include "Graphics/Tileset.h"
#include "Misc/Assert.h"
#include "Misc/Utilities.h"
#include "Shell/ScreenManager.h"

namespace {

// floor and ceil for cell ranges, safe for every value.
int floorCell(float v) { return truncateToInt(std::floor(v)); }
int ceilCell(float v) { return truncateToInt(std::ceil(v)); }

// Lists the flags that let a box through, so a flag value added later stops falls unless it is
// named here.
bool stopsFall(int flag) {
  return !(flag == FLAG_FREE || flag == FLAG_LADDER || flag == FLAG_DEADLY ||
           flag == FLAG_HURTING);
}

// Lists the blocking flags instead, so a cell can carry a falling box and still be walked through.
bool stopsSideways(int flag) {
  return flag == FLAG_SOLID || flag == FLAG_SLIDE_RIGHT || flag == FLAG_SLIDE_LEFT;
}

Vector2D gameAreaSize() {
  const IntRect& area = ScreenManager::instance()->rectangle;
  return Vector2D(static_cast<float>(area.width), static_cast<float>(area.height));
}

}  // namespace

// The tile set is read before the body runs, so it must not be null.
Environment::Environment(Tileset* tileset, Map* map)
    : Environment(map, tileset->getTileWidth(), tileset->getTileHeight()) {
  this->tileset = tileset;
}

// The zoom starts at 1 and the view size is taken once, here; computeBounds needs both, so it runs
// last.
Environment::Environment(Map* map, int tileWidth, int tileHeight)
    : tileset(nullptr), map(map), position(0.0f, 0.0f), offset(0.0f, 0.0f), zoom(1.0f, 1.0f),
      layerIndex(0), tileWidth(tileWidth), tileHeight(tileHeight), viewSize(gameAreaSize()) {
  QUARVL_ASSERT(map != nullptr);
  QUARVL_ASSERT(tileWidth >= 1 && tileHeight >= 1);
  computeBounds();
}

// Both pointers must come from new and belong to this environment alone. Without pictures the tile
// set is null, which delete accepts.
Environment::~Environment() {
  delete map;
  delete tileset;
}

// Keeps the view inside the map. With a view 480 pixels wide and 32-pixel tiles, half is 7.5; a
// map of 40 columns gives bounds 7.5 and 32.5. On a map of 10 columns both bounds become 5, which
// holds the camera at the middle.
void Environment::computeBounds() {
  Vector2D half(viewSize.x * 0.5f / (static_cast<float>(tileWidth) * zoom.x),
                viewSize.y * 0.5f / (static_cast<float>(tileHeight) * zoom.y));
  Vector2D halfMap(static_cast<float>(map->getWidth()) * 0.5f,
                   static_cast<float>(map->getHeight()) * 0.5f);
  minBounds = half;
  if (minBounds.x > halfMap.x) minBounds.x = halfMap.x;
  if (minBounds.y > halfMap.y) minBounds.y = halfMap.y;
  maxBounds = Vector2D(static_cast<float>(map->getWidth()) - half.x,
                       static_cast<float>(map->getHeight()) - half.y);
  if (maxBounds.x < halfMap.x) maxBounds.x = halfMap.x;
  if (maxBounds.y < halfMap.y) maxBounds.y = halfMap.y;
}

int Environment::getMapWidth() const { return map->getWidth(); }

int Environment::getMapHeight() const { return map->getHeight(); }

// The clamp works on a copy, so position and offset keep their values even when they point past a
// bound.
Vector2D Environment::getViewOrigin() const {
  Vector2D centre = position + offset;
  centre.x = std::max(centre.x, minBounds.x);
  centre.x = std::min(centre.x, maxBounds.x);
  centre.y = std::max(centre.y, minBounds.y);
  centre.y = std::min(centre.y, maxBounds.y);
  return centre;
}

Vector2D Environment::worldToView(const Vector2D& point) const {
  Vector2D d = point - getViewOrigin();
  return Vector2D(std::round(d.x * (static_cast<float>(tileWidth) * zoom.x)),
                  std::round(d.y * (static_cast<float>(tileHeight) * zoom.y)));
}

Vector2D Environment::tilesToPixels(const Vector2D& length) const {
  return Vector2D(std::round(length.x * static_cast<float>(tileWidth) * zoom.x),
                  std::round(length.y * static_cast<float>(tileHeight) * zoom.y));
}

// Not the inverse of tilesToPixels under a zoom: with 32-pixel tiles and zoom 2, one tile gives 64
// pixels, which come back as two tiles.
Vector2D Environment::pixelsToTiles(const Vector2D& length) const {
  return Vector2D(length.x / static_cast<float>(tileWidth),
                  length.y / static_cast<float>(tileHeight));
}

// With 32-pixel tiles, 0.3 tiles is 9.6 pixels, which rounds to 10 and returns as 0.3125.
Vector2D Environment::snapToPixels(const Vector2D& length) const {
  float tw = static_cast<float>(tileWidth);
  float th = static_cast<float>(tileHeight);
  return Vector2D(std::round(length.x * tw) / tw, std::round(length.y * th) / th);
}

int Environment::getTile(int column, int row) const { return map->getTile(column, row); }

int Environment::getTile2(int column, int row) const { return map->getTile2(column, row); }

int Environment::getFlags(int column, int row) const { return map->getFlags(column, row); }

int Environment::getFlags2(int column, int row) const { return map->getFlags2(column, row); }

void Environment::setTile(int column, int row, int value) { map->setTile(column, row, value); }

void Environment::setFlags(int column, int row, int value) { map->setFlags(column, row, value); }

bool Environment::rectHasFlag(const Vector2D& corner, const Vector2D& size, int flag) const {
  if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(size.x) ||
      !std::isfinite(size.y)) {
    return false;
  }
  // Every cell beyond one ring around the map reads like the ring, so the
  // range is cut there and a huge rectangle costs no more than the map.
  int w = map->getWidth();
  int h = map->getHeight();
  // Columns -1 and w form the ring; w + 1 is the exclusive end that still lets column w be read.
  int c0 = std::max(floorCell(corner.x), -1);
  int c1 = std::min(ceilCell(corner.x + size.x), w + 1);
  int r0 = std::max(floorCell(corner.y), -1);
  int r1 = std::min(ceilCell(corner.y + size.y), h + 1);
  for (int c = c0; c < c1; ++c) {
    for (int r = r0; r < r1; ++r) {
      if (map->getFlags(c, r) == flag) return true;
    }
  }
  return false;
}

// Each axis is probed from the starting position, so the sideways test does not see the clipped
// fall or rise. A centre or size that is not finite gives no movement; a displacement component
// that is not finite counts as zero.
Vector2D Environment::clipMovement(const Vector2D& centre, const Vector2D& boxSize,
                                   const Vector2D& displacement) const {
  const float cx = centre.x;
  const float cy = centre.y;
  const float w = boxSize.x;
  const float h = boxSize.y;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(w) || !std::isfinite(h)) {
    return Vector2D(0.0f, 0.0f);
  }
  float dx = std::isfinite(displacement.x) ? displacement.x : 0.0f;
  float dy = std::isfinite(displacement.y) ? displacement.y : 0.0f;
  // No frame moves a box further than across the whole map; a longer move
  // would only walk the probes through cells that all read alike.
  float limitX = static_cast<float>(map->getWidth()) + std::fabs(w) + 2.0f;
  float limitY = static_cast<float>(map->getHeight()) + std::fabs(h) + 2.0f;
  dx = std::min(std::max(dx, -limitX), limitX);
  dy = std::min(std::max(dy, -limitY), limitY);

  const float top = cy - h / 2.0f;
  const float bottom = cy + h / 2.0f;
  // Falls and rises probe two columns only: the centre and a quarter of the width to its left.
  const int quarterColumn = truncateToInt(cx - w / 4.0f);
  const int centreColumn = truncateToInt(cx);

  if (dy > 0.0f) {
    // The foot line lies half a tile below the bottom edge.
    int n = truncateToInt(dy);
    float f = dy - static_cast<float>(n);
    // The row the feet are already in never stops the fall. The 0.49 stays under the 0.5 of the
    // foot line: resting on row 10 the bottom is 9.5, so this gives 9 and row 10 is still tested.
    int currentRow = truncateToInt(bottom + 0.49f);
    for (int i = 0; i <= n; ++i) {
      int row = truncateToInt(bottom + 0.5f + f + static_cast<float>(i));
      if (row == currentRow) continue;
      if (stopsFall(map->getFlags(quarterColumn, row)) ||
          stopsFall(map->getFlags(centreColumn, row))) {
        // Puts the foot line on the top of the row. With cy 7, h 2 and dy 3.25, the probes reach
        // rows 8, 9 and 10; if row 10 blocks, dy becomes 1.5 and the bottom 9.5.
        dy = static_cast<float>(row) - cy - h / 2.0f - 0.5f;
        break;
      }
    }
  } else if (dy < 0.0f) {
    int n = truncateToInt(-dy);
    float m = dy + static_cast<float>(n);
    for (int i = 0; i <= n; ++i) {
      int row = truncateToInt(top + m - static_cast<float>(i));
      if (map->getFlags(quarterColumn, row) == FLAG_SOLID ||
          map->getFlags(centreColumn, row) == FLAG_SOLID) {
        // Puts the top edge on the lower side of the solid row: cy 6.2, h 2 and solid row 3 give
        // -1.2, so the top moves from 5.2 to 4.
        dy = static_cast<float>(row) + 1.0f + h / 2.0f - cy;
        break;
      }
    }
  }

  const int topRow = truncateToInt(top);
  // With 0.499 a box resting on row 10 (bottom 9.5) gets row 9; with 0.5 the floor itself would
  // act as a wall.
  const int bottomRow = truncateToInt(bottom + 0.499f);
  const int centreRow = truncateToInt(cy);
  // Moves within 0.01 of zero run both sideways blocks, so a box that hardly moves is tested on
  // both sides.
  if (dx >= -0.01f) {
    int n = std::max(0, truncateToInt(dx));
    float f = std::max(0.0f, dx - static_cast<float>(n));
    for (int i = 0; i <= n; ++i) {
      bool stopped = false;
      int column = truncateToInt(cx + f + static_cast<float>(i));
      if (stopsSideways(map->getFlags(column, topRow)) ||
          stopsSideways(map->getFlags(column, bottomRow))) {
        // The 0.001 leaves the centre just short of the wall's column, so that it truncates to the
        // one before.
        dx = static_cast<float>(column) - 0.001f - cx;
        stopped = true;
      }
      // The box's edge is tested on the centre row even after the column probe stopped, and the
      // shorter move wins.
      int edge = truncateToInt(cx + w / 2.0f + f + static_cast<float>(i));
      if (stopsSideways(map->getFlags(edge, centreRow))) {
        dx = std::min(dx, static_cast<float>(edge) - 0.001f - cx - w / 2.0f);
        break;
      }
      if (stopped) break;
    }
  }
  if (dx <= 0.01f) {
    int n = std::max(0, truncateToInt(-dx));
    float f = std::min(0.0f, dx + static_cast<float>(n));
    for (int i = 0; i <= n; ++i) {
      bool stopped = false;
      int column = truncateToInt(cx - w / 4.0f - static_cast<float>(i) + f);
      if (stopsSideways(map->getFlags(column, topRow)) ||
          stopsSideways(map->getFlags(column, bottomRow))) {
        // Ends the quarter-width probe exactly on the wall's right side, which already belongs to
        // the next cell, so no margin is needed.
        dx = static_cast<float>(column) + 1.0f - cx + w / 4.0f;
        stopped = true;
      }
      int edge = truncateToInt(cx - w / 2.0f - static_cast<float>(i) + f);
      if (stopsSideways(map->getFlags(edge, centreRow))) {
        dx = std::max(dx, static_cast<float>(edge) + 1.0f - cx + w / 2.0f);
        break;
      }
      if (stopped) break;
    }
  }
  return Vector2D(dx, dy);
}

void Environment::draw() {
  if (!tileset) return;
  tileset->draw(TileGrid(map->getTilesArray(), map->getWidth(), map->getHeight()),
                getViewOrigin(), zoom);
}
