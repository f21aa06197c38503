// CPU cost of the drawing paths: a full batch, a screen of tiles, a text. Each
// iteration is marked for counting its instructions (CountedIteration,
// benchmarks/draw-instructions.sh).
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CountedIteration.h"
#include "Graphics/OpenGL/Texture2D.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Graphics/TextWriter.h"
#include "Graphics/Tileset.h"
#include "Shell/ScreenManager.h"

namespace {

const int kFullBatch = 3333;

void queueRectangles(TextureManager* batch, Texture2D* texture) {
  for (int i = 0; i < kFullBatch; ++i) {
    batch->batchDraw(texture, IntRect(i % 64, (i / 64) % 64, 1, 1), IntRect(i % 96, 0, 1, 1), COLOR_WHITE);
  }
}

void queueTransformed(TextureManager* batch, Texture2D* texture) {
  for (int i = 0; i < kFullBatch; ++i) {
    batch->batchDraw(texture, Vector2D(static_cast<float>(i % 64), static_cast<float>((i / 64) % 64)),
                     IntRect(0, 0, 2, 2), COLOR_WHITE, 0.001f * static_cast<float>(i), Vector2D(1, 1),
                     Vector2D(0.5f, 0.5f));
  }
}

// Fills the queue with a full batch of 3333 quads and draws it in one call,
// the flush timed or not. The quads are one or two pixels each, so the
// rasteriser adds little to the vertex work.
void runFullBatch(benchmark::State& state, void (*queue)(TextureManager*, Texture2D*), bool timeFlush) {
  TextureManager* batch = TextureManager::instance();
  Texture2D* texture = batch->getTexture("demo/orb.png", false);
  texture->retain();
  for (auto _ : state) {
    CountedIteration counted;
    batch->begin(true);
    queue(batch, texture);
    if (!timeFlush) state.PauseTiming();
    batch->end();
    glFinish();
    if (!timeFlush) state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kFullBatch);
  texture->release();
}

void BM_FullBatchRectangles(benchmark::State& state) { runFullBatch(state, queueRectangles, true); }
BENCHMARK(BM_FullBatchRectangles);

// The flush (and the GL work behind it) left out of the time: the batcher's own cost.
void BM_FullBatchFillOnly(benchmark::State& state) { runFullBatch(state, queueRectangles, false); }
BENCHMARK(BM_FullBatchFillOnly);

void BM_FullBatchTransformed(benchmark::State& state) { runFullBatch(state, queueTransformed, true); }
BENCHMARK(BM_FullBatchTransformed);

// A 960 x 640 screen of 32-pixel tiles on two layers: a ground layer with
// every cell filled, and a decoration layer with a quarter of them. Arg 0
// scatters the tiles at random (almost nothing merges); arg 1 paints the
// ground with whole rows of the tile picture, as level makers do.
void BM_TileScreenTwoLayers(benchmark::State& state) {
  ScreenManager::instance()->rectangle = IntRect(0, 0, 960, 640);
  Tileset tiles("demo/tiles.png", 32, 32);  // 4 x 4 tiles
  const int width = 100;
  const int height = 60;
  std::vector<int32_t> ground(width * height);
  std::vector<int32_t> decoration(width * height, -1);
  std::srand(7);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      ground[c + r * width] = state.range(0) == 0 ? std::rand() % 16 : (r % 4) * 4 + c % 4;
      if (std::rand() % 4 == 0) decoration[c + r * width] = std::rand() % 16;
    }
  }
  TileGrid groundLayer(ground.data(), width, height);
  TileGrid decorationLayer(decoration.data(), width, height);
  TextureManager* batch = TextureManager::instance();
  int quads = 0;
  batch->setFlushObserver([&quads](unsigned int, const BatchVertex*, int count, bool) { quads += count / 6; });
  for (auto _ : state) {
    CountedIteration counted;
    quads = 0;
    batch->begin(true);
    tiles.draw(groundLayer, Vector2D(40.3f, 20.7f), Vector2D(1, 1));
    tiles.draw(decorationLayer, Vector2D(40.3f, 20.7f), Vector2D(1, 1));
    batch->end();
    glFinish();
  }
  batch->setFlushObserver(nullptr);
  state.counters["quads"] = quads;
}
BENCHMARK(BM_TileScreenTwoLayers)->Arg(0)->Arg(1);

// Measuring and queueing a 200-character text with the demo font, one line
// and in a box of lines, then drawing it.
void BM_Text200Characters(benchmark::State& state) {
  ScreenManager::instance()->rectangle = IntRect(0, 0, 960, 640);
  TextWriter writer("fonts/menu_font");
  std::string text;
  const std::string words = "The heroes cross the old city, level by level. ";
  while (text.size() < 200) text += words;
  text.resize(200);
  std::string boxed = text;
  for (size_t i = 40; i < boxed.size(); i += 40) boxed[i] = '\n';
  TextureManager* batch = TextureManager::instance();
  for (auto _ : state) {
    CountedIteration counted;
    batch->begin(true);
    benchmark::DoNotOptimize(writer.measureText(text));
    writer.drawTextAligned(Vector2D(0, 0), text, COLOR_WHITE, Vector2D(0.5f, 0.5f));
    writer.drawTextInBox(Vector2D(0, 0), boxed, COLOR_WHITE, Vector2D(0.5f, 0.5f), Vector2D(0.8f, 0.8f));
    batch->end();
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * 400);
}
BENCHMARK(BM_Text200Characters);

}  // namespace
