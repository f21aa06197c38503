#pragma once

#include <functional>

#include "Misc/Vector2D.h"

class Environment;

// A rectangle of whole map cells under a level object: the doors, walls,
// gates, guards, smashable objects and tile regions that change the level's
// tile and flags layers while it runs. Every change goes through here and
// touches only the cells that lie inside the map, so a rectangle drawn over
// the map's edge changes what it covers of the map and nothing beyond.
struct TileRect {
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;

  TileRect() = default;
  TileRect(int top, int left, int width, int height)
      : top(top), left(left), width(width), height(height) {}
  // The cells from centre - size / 2 over size: each value truncated toward zero.
  static TileRect around(const Vector2D& centre, const Vector2D& size);

  bool isEmpty() const { return width <= 0 || height <= 0; }
  // Each cell of the rectangle inside the map, row by row from the top left.
  void forEachCell(const Environment* env, const std::function<void(int column, int row)>& visit) const;
  // The main tile layer takes the second layer's tiles.
  void copyTiles2(Environment* env) const;
  // The flags layer takes the second flags layer's values.
  void copyFlags2(Environment* env) const;
  void fillFlags(Environment* env, int value) const;
  // Makes the area solid (flag 1) or free (flag 0) when its top-left cell
  // says it is the other way round: 0 while solid is wanted, 1 while free is
  // wanted. Any other value there (a ladder, a cell without a flag) leaves
  // the area as the level drew it.
  void followSolidity(Environment* env, bool solid) const;
};
