/*
 * Draws a demonstration scene of pictures, tiles, animations and text inside a panel rectangle.
 * The constructor creates the pictures, update advances one shared clock and the three animations,
 * and draw works out positions from that clock, so the sky, the walker and the orb move as
 * functions of time with no stored positions. Coordinates are measured from the centre of the game
 * area. The tile indices of the floor are kept between frames and rebuilt when the number of
 * columns changes.
 */
#include "Screens/DrawingShowcase.h"

#include <cmath>

#include "Core/Animation.h"
#include "Graphics/BrushFrame.h"
#include "Graphics/Color.h"
#include "Graphics/FrameList.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Graphics/TextWriter.h"
#include "Graphics/Tileset.h"
#include "Shell/Game.h"
#include "Shell/ScreenManager.h"

namespace {
const int kTile = 32;  // pixels of a tile in the tile picture
// The fill in draw writes just these two rows: with 3 here the third row would keep tile 0, and
// with 1 the second write would run past the end of the vector.
const int kFloorRows = 2;
}  // namespace

DrawingShowcase::DrawingShowcase()
    : scale(Game::instance()->screenScale),
      clock(0.0f),
      writer(new TextWriter("fonts/menu_font")),
      sky(new BrushFrame("demo/sky.png")),
      tiles(nullptr),
      floorColumns(0),
      walker(new Animation()),
      coin(new Animation()),
      gem(new Animation()),
      banner(new FrameList("banner", "demo/atlas.png", false)),
      orb(new FrameList("demo/orb.png", true)) {
  // The cast cuts the fraction off, so a scale of 1.5 gives 48 and one below 1/32 gives 0. The
  // minimum of 1 keeps a zero size from reaching the tileset, whose tile width draw divides by.
  int tile = static_cast<int>(kTile * scale);
  tiles = new Tileset("demo/tiles.png", tile > 0 ? tile : 1, tile > 0 ? tile : 1);
  walker->addSequenceFromImage("demo/walker.png", 10.0f, true);
  coin->addSequence(new FrameList("coin", "demo/atlas.png", false), 0, 5, 12.0f, true);
  gem->addSequenceVia(new FrameList("gem", "demo/atlas.png", false), 0, 3, 0, 6.0f, true);
  walker->play(-1);
  coin->play(-1);
  gem->play(-1);
}

DrawingShowcase::~DrawingShowcase() {
  delete writer;
  delete sky;
  delete tiles;
  delete walker;
  delete coin;
  delete gem;
  delete banner;
  delete orb;
}

void DrawingShowcase::update(float dt) {
  clock += dt;
  walker->update(dt);
  coin->update(dt);
  gem->update(dt);
}

void DrawingShowcase::draw(const IntRect& panel) {
  const IntRect& area = ScreenManager::instance()->rectangle;
  const float cx = static_cast<float>(area.width) * 0.5f;
  const float cy = static_cast<float>(area.height) * 0.5f;
  const float margin = 24.0f * scale;
  // The panel's inner edges, relative to the centre of the game area.
  const float left = static_cast<float>(panel.x) - cx + margin;
  const float right = static_cast<float>(panel.x + panel.width) - cx - margin;
  const float top = static_cast<float>(panel.y) - cy + margin;
  const float bottom = static_cast<float>(panel.y + panel.height) - cy - margin;
  const float width = right - left;
  const float tile = static_cast<float>(tiles->getTileWidth());

  TextureManager* batch = TextureManager::instance();
  batch->begin(true);

  // A sky scrolling to the left, its picture repeated.
  const float skyHeight = (bottom - top) * 0.55f;
  sky->draw(Vector2D(left, top), Vector2D(width, skyHeight), Vector2D(clock * 30.0f * scale, 0),
            Vector2D(width, skyHeight), COLOR_WHITE);

  // The banner behind the title, and the title.
  banner->drawSized(Vector2D(0, top + skyHeight * 0.3f), Vector2D(width * 0.6f, 64.0f * scale), 0, 0,
                    COLOR_WHITE);
  writer->drawTextAligned(Vector2D(0, top + skyHeight * 0.3f), "QUARVL", COLOR_WHITE, Vector2D(0.5f, 0.5f));
  const Color cream = makeColor(255, 240, 200, 255);
  const float lineHeight = writer->measureText("Q").y;
  writer->drawTextAligned(Vector2D(0, top + skyHeight * 0.62f), "Main menu placeholder", cream,
                          Vector2D(0.5f, 0.0f));
  writer->drawTextAligned(Vector2D(0, top + skyHeight * 0.62f + lineHeight), "the real menu comes later",
                          cream, Vector2D(0.5f, 0.0f));

  // A floor of two tile rows, each a run of the tile picture's first two rows.
  int columns = static_cast<int>(width / tile);
  // Truncation leaves a strip narrower than a tile bare: a width of 1000 with tiles of 32 gives 31
  // columns and 8 pixels over.
  if (columns != floorColumns) {
    floorColumns = columns > 0 ? columns : 0;
    floor.assign(static_cast<size_t>(floorColumns) * kFloorRows, 0);
    for (int c = 0; c < floorColumns; ++c) {
      floor[c] = c % 4;
      floor[floorColumns + c] = 4 + c % 4;
    }
  }
  const float floorTop = bottom - tile * kFloorRows;
  Vector2D view(static_cast<float>(area.width) / (2.0f * tile) - (left + cx) / tile,
                static_cast<float>(area.height) / (2.0f * tile) - (floorTop + cy) / tile);
  // In view cx and cy cancel out, leaving (-left / tile, -floorTop / tile): a left of -400 with
  // tiles of 32 gives 12.5 tiles from the floor's left edge to the centre of the area.
  tiles->draw(TileGrid(floor.data(), floorColumns, kFloorRows), view, Vector2D(1, 1));

  // The walker goes to and fro on the floor, mirrored on the way back.
  const float span = width * 0.8f;
  // The phase runs from 0 to twice the span, and x folds its second half back. With a span of 400,
  // phase 300 stands 300 along on the way out, and phase 500 stands 800 - 500 = 300 along on the
  // way back.
  float phase = std::fmod(clock * 60.0f * scale, 2.0f * span);
  bool back = phase > span;
  float x = left + width * 0.1f + (back ? 2.0f * span - phase : phase);
  FrameList* sheet = walker->getCurrentImage();
  Vector2D size = sheet->getFrameSize();
  sheet->drawSized(Vector2D(x, floorTop), Vector2D(back ? -size.x : size.x, size.y), 0,
                   walker->getCurrentFrame(), COLOR_WHITE);

  // Coins and gems above the floor, the orb floating and turning on the right.
  for (int i = 0; i < 5; ++i) {
    // Coins stand at 0.1 to 0.42 of the width and gems at 0.55 to 0.87, so the two groups keep to
    // separate halves.
    float at = left + width * (0.1f + 0.08f * static_cast<float>(i));
    coin->getCurrentImage()->drawFrame(Vector2D(at, floorTop - 70.0f * scale), coin->getCurrentFrame(),
                                       Vector2D(1, 1));
    gem->getCurrentImage()->drawTransformed(Vector2D(at + width * 0.45f, floorTop - 60.0f * scale),
                                            gem->getCurrentFrame(), 0, COLOR_WHITE, Vector2D(1.5f, 1.5f));
  }
  float bob = std::sin(clock * 2.0f) * 8.0f * scale;
  orb->drawTransformed(Vector2D(right - 70.0f * scale, top + skyHeight * 0.5f + bob), 0, clock * 0.5f,
                       makeColor(255, 255, 255, 230), Vector2D(1, 1));

  writer->drawTextAligned(Vector2D(0, bottom - tile * kFloorRows * 0.5f), "tiles, frames, animation and text",
                          makeColor(255, 255, 255, 255), Vector2D(0.5f, 0.5f));
  batch->end();
}
