/*
 * Turns a centre and size into whole map cells and rewrites the tile or flags layer over them. The
 * copies and the fill hand a lambda to forEachCell, which alone checks for a null environment and
 * clips to the map.
 */
#include "Objects/TileRect.h"

#include <algorithm>

#include "Core/Environment.h"
#include "Core/Map.h"
#include "Misc/Utilities.h"

TileRect TileRect::around(const Vector2D& centre, const Vector2D& size) {
  // Corner and size are truncated separately: centre.x 5.5 with size.x 2.5 gives left 4 and width
  // 2, columns 4 and 5.
  return TileRect(truncateToInt(centre.y - size.y / 2.0f), truncateToInt(centre.x - size.x / 2.0f),
                  truncateToInt(size.x), truncateToInt(size.y));
}

void TileRect::forEachCell(const Environment* env,
                           const std::function<void(int column, int row)>& visit) const {
  if (!env || isEmpty()) return;
  // In 64 bits: a rectangle read from a level may reach past int.
  long long firstRow = std::max<long long>(top, 0);
  // The end is exclusive: top -1 with height 3 ends at 2, visiting rows 0 and 1.
  long long lastRow = std::min<long long>(static_cast<long long>(top) + height, env->getMapHeight());
  long long firstColumn = std::max<long long>(left, 0);
  long long lastColumn = std::min<long long>(static_cast<long long>(left) + width, env->getMapWidth());
  for (long long row = firstRow; row < lastRow; ++row) {
    for (long long column = firstColumn; column < lastColumn; ++column) {
      visit(static_cast<int>(column), static_cast<int>(row));
    }
  }
}

void TileRect::copyTiles2(Environment* env) const {
  forEachCell(env, [env](int c, int r) { env->setTile(c, r, env->getTile2(c, r)); });
}

void TileRect::copyFlags2(Environment* env) const {
  forEachCell(env, [env](int c, int r) { env->setFlags(c, r, env->getFlags2(c, r)); });
}

void TileRect::fillFlags(Environment* env, int value) const {
  forEachCell(env, [env, value](int c, int r) { env->setFlags(c, r, value); });
}

void TileRect::followSolidity(Environment* env, bool solid) const {
  // Needed here because the corner is read before forEachCell makes its own check.
  if (!env) return;
  int corner = env->getFlags(left, top);
  if ((solid && corner == FLAG_FREE) || (!solid && corner == FLAG_SOLID)) {
    fillFlags(env, solid ? FLAG_SOLID : FLAG_FREE);
  }
}
