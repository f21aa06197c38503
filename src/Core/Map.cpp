/*
 * Keeps the four layer arrays of a level: the setters swap in whole arrays and free the old ones,
 * and the cell writers change single entries in place. A layer must be handed in before its cells
 * can be written.
 */
#include "Core/Map.h"

#include "Misc/Assert.h"

Map::Map(int width, int height)
    : tiles(nullptr), tiles2(nullptr), flags(nullptr), flags2(nullptr), width(width),
      height(height) {
  QUARVL_ASSERT(width >= 0 && height >= 0);
}

Map::~Map() {
  delete[] tiles;
  delete[] tiles2;
  delete[] flags;
  delete[] flags2;
}

namespace {

void replaceLayer(int32_t*& layer, int32_t* cells) {
  // Handing in the array already held must change nothing: the delete below would free the cells
  // about to be kept.
  if (cells == layer) return;
  delete[] layer;
  layer = cells;
}

}  // namespace

void Map::setTiles(int32_t* cells) { replaceLayer(tiles, cells); }

void Map::setTiles2(int32_t* cells) { replaceLayer(tiles2, cells); }

void Map::setFlagsArray(int32_t* cells) { replaceLayer(flags, cells); }

void Map::setFlags2Array(int32_t* cells) { replaceLayer(flags2, cells); }

void Map::setTile(int x, int y, int value) {
  QUARVL_ASSERT(!(x < 0 || x >= this->width));
  QUARVL_ASSERT(!(y < 0 || y >= this->height));
  QUARVL_ASSERT(tiles != nullptr);
  tiles[x + y * width] = value;
}

void Map::setFlags(int x, int y, int value) {
  QUARVL_ASSERT(!(x < 0 || x >= this->width));
  QUARVL_ASSERT(!(y < 0 || y >= this->height));
  QUARVL_ASSERT(flags != nullptr);
  flags[x + y * width] = value;
}
