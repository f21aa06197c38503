#pragma once

#include <string>
#include <vector>

#include "Core/Map.h"

// A map drawn as text, one string per row, for tests of the movement:
// '.' free, '#' solid, 'H' ladder, 'T' ladder top, '=' firm ground,
// 'x' deadly, '!' hurting, '>' and '<' the slides 13 and 14, 'o' sink,
// '-' a cell without a flag tile (-1). Tiles are 0 everywhere.
inline Map* flagMap(const std::vector<std::string>& rows) {
  int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  int height = static_cast<int>(rows.size());
  Map* map = new Map(width, height);
  int32_t* flags = new int32_t[static_cast<size_t>(width * height)];
  int32_t* tiles = new int32_t[static_cast<size_t>(width * height)]();
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      int v = 0;
      switch (rows[static_cast<size_t>(r)][static_cast<size_t>(c)]) {
        case '#': v = FLAG_SOLID; break;
        case 'H': v = FLAG_LADDER; break;
        case 'T': v = FLAG_LADDER_TOP; break;
        case '=': v = FLAG_FIRM_GROUND; break;
        case 'x': v = FLAG_DEADLY; break;
        case '!': v = FLAG_HURTING; break;
        case '>': v = FLAG_SLIDE_RIGHT; break;
        case '<': v = FLAG_SLIDE_LEFT; break;
        case 'o': v = FLAG_SINK; break;
        case '-': v = -1; break;
        default: v = FLAG_FREE; break;
      }
      flags[c + r * width] = v;
    }
  }
  map->setFlagsArray(flags);
  map->setTiles(tiles);
  return map;
}
