// Load time of large levels: the game's TMX loader beside the in-tree
// baseline (libxml2, base64 and libdeflate alone) on the same file, and how
// the load grows with the map's size and the number of objects.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "LargeLevel.h"
#include "LoadOnce.h"
#include "Shell/ResourcePaths.h"
#include "Shell/ScreenManager.h"

namespace {

// The level's folder as the content folder while it lives.
class LevelBundle {
 public:
  explicit LevelBundle(const LargeLevel& level) : bundle(ResourcePaths::instance()->getBundlePath()) {
    ResourcePaths::instance()->setBundlePath(level.folder.path());
    ScreenManager::instance()->rectangle = IntRect(0, 0, 960, 640);
  }
  ~LevelBundle() { ResourcePaths::instance()->setBundlePath(bundle); }

 private:
  std::string bundle;
};

void report(benchmark::State& state, const LargeLevel& level) {
  state.counters["file_bytes"] = static_cast<double>(level.size);
  state.SetItemsProcessed(state.iterations() * level.cells());
}

void runLoad(benchmark::State& state, const LargeLevel& level, bool pictures) {
  LevelBundle bundle(level);
  std::string error;
  for (auto _ : state) {
    if (!loadWithGame(level, pictures, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  report(state, level);
}

// The whole load: XML, four layers inflated and checked cell by cell, 400
// scarabs made, the tile picture.
void BM_LoadLargeLevel(benchmark::State& state) { runLoad(state, LargeLevel(), true); }
BENCHMARK(BM_LoadLargeLevel)->Unit(benchmark::kMillisecond);

// The same without the tile picture: the parsing, decoding and the objects.
void BM_LoadLargeLevelWithoutPictures(benchmark::State& state) {
  runLoad(state, LargeLevel(), false);
}
BENCHMARK(BM_LoadLargeLevelWithoutPictures)->Unit(benchmark::kMillisecond);

// The baseline on the same file.
void BM_LoadLargeLevelBaseline(benchmark::State& state) {
  LargeLevel level;
  std::string path = level.filePath();
  for (auto _ : state) benchmark::DoNotOptimize(loadWithBaseline(path));
  report(state, level);
}
BENCHMARK(BM_LoadLargeLevelBaseline)->Unit(benchmark::kMillisecond);

// Growth with the map's size (width, height; 400 objects), without the picture.
void BM_LoadLevelSize(benchmark::State& state) {
  runLoad(state, LargeLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 400),
          false);
}
BENCHMARK(BM_LoadLevelSize)
    ->Args({500, 50})
    ->Args({1000, 100})
    ->Args({2000, 200})
    ->Args({4000, 200})
    ->Args({4000, 400})
    ->Args({8000, 400})
    ->Unit(benchmark::kMillisecond);

// Growth with the number of scarabs on a 2000 x 200 map, without the picture.
void BM_LoadLevelObjects(benchmark::State& state) {
  runLoad(state, LargeLevel(2000, 200, static_cast<int>(state.range(0))), false);
}
BENCHMARK(BM_LoadLevelObjects)->Arg(0)->Arg(400)->Arg(1600)->Arg(6400)->Unit(benchmark::kMillisecond);

}  // namespace

int loadOnce(const std::string& which, int width, int height, int objects) {
  LargeLevel level(width, height, objects);
  LevelBundle bundle(level);
  std::string error;
  // The first load puts the scarabs' sheets into the texture cache; the
  // measured one is the loader's own work.
  if (!loadWithGame(level, false, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (which == "game") return measuredGameLoad(level, false) ? 0 : 1;
  if (which == "pictures") return measuredGameLoad(level, true) ? 0 : 1;
  if (which == "baseline") return measuredBaselineLoad(level.filePath()) != 0 ? 0 : 1;
  std::fprintf(stderr, "--load-once=game, --load-once=pictures or --load-once=baseline\n");
  return 2;
}

bool measuredGameLoad(const LargeLevel& level, bool pictures) {
  std::string error;
  return loadWithGame(level, pictures, error);
}

unsigned long long measuredBaselineLoad(const std::string& path) { return loadWithBaseline(path); }
