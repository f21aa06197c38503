#pragma once

#include "Misc/Vector2D.h"

class Map;
class Tileset;

// One scrolling tile layer: the tile pictures, the map they draw and a
// camera. A level has two: the level environment, with all four layers, that
// every hero, enemy and object moves against, and the skyline, a background
// with only a visible layer.
//
// World coordinates are in tiles, x to the right and y downwards; map cell
// (c, r) covers [c, c+1) x [r, r+1). The camera position is the world point
// shown at the centre of the game area; screen positions are pixels from
// that centre.
class Environment {
 public:
  // Owns both. The tile size in pixels is the tile set's.
  Environment(Tileset* tileset, Map* map);
  // An environment without pictures (it draws nothing), with tiles of the
  // given size in pixels: for tools and tests of the movement.
  Environment(Map* map, int tileWidth, int tileHeight);
  ~Environment();

  Tileset* getTileset() const { return tileset; }
  Map* getMap() const { return map; }
  Vector2D getPosition() const { return position; }
  void setPosition(const Vector2D& p) { position = p; }
  Vector2D getOffset() const { return offset; }
  void setOffset(const Vector2D& o) { offset = o; }
  Vector2D getZoom() const { return zoom; }
  void setZoom(const Vector2D& z) { zoom = z; }
  Vector2D getMinBounds() const { return minBounds; }
  Vector2D getMaxBounds() const { return maxBounds; }
  int getMapWidth() const;
  int getMapHeight() const;
  int getTileWidth() const { return tileWidth; }
  int getTileHeight() const { return tileHeight; }
  int getLayerIndex() const { return layerIndex; }
  void setLayerIndex(int index) { layerIndex = index; }

  // The view centre: position + offset, each component raised to the
  // minimum bound and then lowered to the maximum.
  Vector2D getViewOrigin() const;
  // A world point as pixels from the centre of the game area, rounded
  // (halves away from zero), with the zoom.
  Vector2D worldToView(const Vector2D& point) const;
  // A length in tiles as rounded pixels with the zoom; signs are kept.
  Vector2D tilesToPixels(const Vector2D& length) const;
  // A length in pixels as tiles, without the zoom.
  Vector2D pixelsToTiles(const Vector2D& length) const;
  // The same in place.
  void pixelsToTilesInPlace(Vector2D& length) const { length = pixelsToTiles(length); }
  // A length in tiles rounded to whole pixels, without the zoom.
  Vector2D snapToPixels(const Vector2D& length) const;

  // Cells of the map (outside it, the map's out-of-map values).
  int getTile(int column, int row) const;
  int getTile2(int column, int row) const;
  int getFlags(int column, int row) const;
  int getFlags2(int column, int row) const;
  void setTile(int column, int row, int value);
  void setFlags(int column, int row, int value);

  // Whether any flags cell under the rectangle (top-left corner, size in
  // tiles) holds the value.
  bool rectHasFlag(const Vector2D& corner, const Vector2D& size, int flag) const;
  // The displacement of a box (centre, size) shortened so that the box does
  // not enter blocking cells: falls stop on anything but free, ladders and
  // the damage cells; rises only on solid cells; sideways moves on solid
  // cells and slides. The probes step a tile at a time, so a fast box cannot
  // pass through a wall one tile thick.
  Vector2D clipMovement(const Vector2D& centre, const Vector2D& boxSize,
                        const Vector2D& displacement) const;

  // Draws the visible layer around the view centre with the zoom.
  void draw();

 private:
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
  void computeBounds();

  Tileset* tileset;
  Map* map;
  Vector2D position;
  Vector2D offset;
  Vector2D zoom;
  int layerIndex;
  int tileWidth;
  int tileHeight;
  Vector2D minBounds;
  Vector2D maxBounds;
  Vector2D viewSize;
};
