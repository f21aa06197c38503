#pragma once

#include <cstdint>

// A read-only view of one layer of map cells: width x height tile values in
// row-major order, cell (c, r) at c + r * width. The tile map hands out one
// per layer; the cells stay owned by it.
struct TileGrid {
  const int32_t* cells = nullptr;
  int width = 0;
  int height = 0;

  TileGrid() {}
  TileGrid(const int32_t* cells, int width, int height)
      : cells(cells), width(width), height(height) {}

  bool contains(int column, int row) const {
    return cells && column >= 0 && column < width && row >= 0 && row < height;
  }
  int32_t at(int column, int row) const { return cells[column + row * width]; }
};
