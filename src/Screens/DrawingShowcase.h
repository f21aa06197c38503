#pragma once

#include <cstdint>
#include <vector>

#include "Misc/IntRect.h"

class Animation;
class BrushFrame;
class FrameList;
class TextWriter;
class Tileset;

// What the main-menu placeholder shows until the real menu is built: a
// scrolling sky, a tile floor, a walking figure, spinning coins, gems, a
// banner, an orb with a separate alpha picture and text, all through the
// batch. It lays itself out in the given panel of the game area.
class DrawingShowcase {
 public:
  DrawingShowcase();
  ~DrawingShowcase();

  void update(float dt);
  // Between nothing: it opens and closes its own batch.
  void draw(const IntRect& panel);

 private:
  DrawingShowcase(const DrawingShowcase&) = delete;
  DrawingShowcase& operator=(const DrawingShowcase&) = delete;

  float scale;
  float clock;
  TextWriter* writer;
  BrushFrame* sky;
  Tileset* tiles;
  std::vector<int32_t> floor;
  int floorColumns;
  Animation* walker;
  Animation* coin;
  Animation* gem;
  FrameList* banner;
  FrameList* orb;
};
