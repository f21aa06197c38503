// Load time of a large level through the TMX loader: 2000 x 200 cells, the
// four layers compressed with gzip, a few hundred objects.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Environment.h"
#include "Core/ObjectRepository.h"
#include "Misc/TmxParser.h"
#include "Shell/ResourcePaths.h"
#include "Shell/ScreenManager.h"
#include "support/TempDir.h"
#include "support/TmxWriter.h"

namespace {

const int kWidth = 2000;
const int kHeight = 200;
const int kObjects = 400;

// Ground, platforms and decor as a level holds them: long runs of a few
// tiles with some scattered ones, so the layers pack like real ones.
std::vector<uint32_t> cells(uint32_t first, int kinds, uint32_t empty, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> gids(static_cast<size_t>(kWidth) * kHeight, empty);
  for (int r = 0; r < kHeight; ++r) {
    for (int c = 0; c < kWidth; ++c) {
      uint32_t& g = gids[static_cast<size_t>(c + r * kWidth)];
      if (r > kHeight - 4) g = first + 1;
      if (random() % 11 == 0) g = first + static_cast<uint32_t>(random() % kinds);
    }
  }
  return gids;
}

class LargeLevel {
 public:
  LargeLevel() {
    std::string objects = "<objectgroup><properties><property name=\"type\" value=\"walkingEnemy\"/>"
                          "</properties>\n";
    for (int i = 0; i < kObjects; ++i) {
      objects += "<object x=\"" + std::to_string(i * 160) + "\" y=\"6000\" width=\"32\" height=\"64\"/>\n";
    }
    objects += "</objectgroup>\n";
    std::string text = tmx::map(
        kWidth, kHeight,
        tmx::tileset("tiles", 1, 64, "tiles.png") + tmx::tileset("flags", 65, 24, "flags.png") +
            tmx::layer("tiles", kWidth, kHeight, cells(1, 64, 0, 1), tmx::GZIP, "gzip") +
            tmx::layer("tiles2", kWidth, kHeight, cells(1, 64, 0, 2), tmx::GZIP, "gzip") +
            tmx::layer("flags", kWidth, kHeight, cells(65, 5, 65, 3), tmx::GZIP, "gzip") +
            tmx::layer("flags2", kWidth, kHeight, cells(65, 5, 65, 4), tmx::GZIP, "gzip") + objects);
    folder.write("Content-hires/levels/large.tmx", text);
    std::ifstream picture(QUARVL_SOURCE_DIR "/content/Content-hires/levels/tiles.png", std::ios::binary);
    std::ostringstream bytes;
    bytes << picture.rdbuf();
    folder.write("Content-hires/levels/tiles.png", bytes.str());
    size = text.size();
  }

  TempDir folder;
  size_t size = 0;
};

void runLoad(benchmark::State& state, bool pictures) {
  LargeLevel level;
  ResourcePaths* paths = ResourcePaths::instance();
  std::string bundle = paths->getBundlePath();
  paths->setBundlePath(level.folder.path());
  ScreenManager::instance()->rectangle = IntRect(0, 0, 960, 640);
  for (auto _ : state) {
    TmxParser parser(1.0f, 1.0f);
    parser.setLoadsPictures(pictures);
    ObjectRepository repository;
    Environment* env = nullptr;
    PropertyMap properties;
    if (!parser.loadLevel("levels/large.tmx", &repository, env, properties)) {
      state.SkipWithError(parser.getError().c_str());
      break;
    }
    benchmark::DoNotOptimize(env);
    delete env;
  }
  state.counters["file_bytes"] = static_cast<double>(level.size);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
  paths->setBundlePath(bundle);
}

// The whole load: XML, four inflated layers, the objects, the tile picture.
void BM_LoadLargeLevel(benchmark::State& state) { runLoad(state, true); }
BENCHMARK(BM_LoadLargeLevel)->Unit(benchmark::kMillisecond);

// The same without the tile picture: the parsing and decoding alone.
void BM_LoadLargeLevelWithoutPictures(benchmark::State& state) { runLoad(state, false); }
BENCHMARK(BM_LoadLargeLevelWithoutPictures)->Unit(benchmark::kMillisecond);

}  // namespace
