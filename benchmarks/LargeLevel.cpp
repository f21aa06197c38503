/*
 * Generates a level of a chosen size in a folder laid out like the game's content, and loads a
 * level through the game's parser. The constructor writes the map, with two tile layers, two flag
 * layers and a group of scarabs, and copies the pictures beside it. The map and the copies share
 * the Content-hires folder, and the fixed NAME is the path used both for writing and for loading.
 */
#include "LargeLevel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "Core/Environment.h"
#include "Core/ObjectRepository.h"
#include "Misc/TmxParser.h"
#include "support/TmxWriter.h"

namespace {

std::vector<uint32_t> cellsOf(int width, int height, uint32_t first, int kinds, uint32_t empty,
                              unsigned seed) {
  // The fixed seed makes every run build the same cells, so measurements can be compared.
  std::mt19937 random(seed);
  std::vector<uint32_t> gids(static_cast<size_t>(width) * height, empty);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      uint32_t& g = gids[static_cast<size_t>(c + r * width)];
      // Fills the bottom three rows as ground: with a height of 200 these are rows 197 to 199.
      if (r > height - 4) g = first + 1;
      // Comes after the ground so that about one cell in 11 is replaced there too. The varied
      // cells also keep the layer from compressing to almost nothing.
      if (random() % 11 == 0) g = first + static_cast<uint32_t>(random() % kinds);
    }
  }
  return gids;
}

std::string readWhole(const std::string& path) {
  // Binary mode keeps picture bytes unchanged. A file that cannot be opened gives an empty string,
  // not an error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The demo content's file copied into the level's folder under the same name.
void copyContent(TempDir& folder, const std::string& name) {
  folder.write("Content-hires/" + name, readWhole(QUARVL_SOURCE_DIR "/content/Content-hires/" + name));
}


}  // namespace

const char* const LargeLevel::NAME = "levels/large.tmx";

std::string scarabGroup(const std::vector<int>& xs, int y) {
  std::string group =
      "<objectgroup><properties><property name=\"type\" value=\"walkingEnemy\"/>"
      "<property name=\"walkSequence\" value=\"enemies/scarab_walk.png\"/>"
      "<property name=\"deadSequence\" value=\"enemies/scarab_dead.png\"/>"
      "<property name=\"fureraSequence\" value=\"enemies/dizzy_stars.png\"/>"
      "<property name=\"speed\" value=\"2\"/><property name=\"reverseOnCliff\" value=\"true\"/>"
      "</properties>\n";
  // The group carries the shared properties, so each object only needs its place and size.
  for (int x : xs) {
    group += "<object x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
             "\" width=\"32\" height=\"" + std::to_string(SCARAB_HEIGHT) + "\"/>\n";
  }
  return group + "</objectgroup>\n";
}

LargeLevel::LargeLevel(int width, int height, int objects) : width(width), height(height) {
  // The scarabs as the demo levels place them: on the ground, a few tiles apart.
  std::vector<int> xs;
  for (int i = 0; i < objects; ++i) {
    // Spreads the scarabs evenly, starting one tile in. With a width of 2000 and 400 objects,
    // number 1 stands at 1998 * 32 / 400 = 159, plus 32, so x is 191. The product is made in long
    // long, as it could overflow an int.
    xs.push_back(static_cast<int>(static_cast<long long>(i) * (width - 2) * 32 / std::max(objects, 1)) + 32);
  }
  // y is the top edge, so this puts the feet on the upper edge of the three ground rows that
  // cellsOf fills.
  std::string group = scarabGroup(xs, (height - 3) * 32 - SCARAB_HEIGHT);
  // The 64 tiles take ids 1 to 64, so the flags start at 65. An empty cell is 0 in the tile layers
  // but 65, the first flag, in the flag layers. Each layer has its own seed, so no two are filled
  // from the same random sequence.
  std::string text = tmx::map(
      width, height,
      tmx::tileset("tiles", 1, 64, "tiles.png") + tmx::tileset("flags", 65, 24, "flags.png") +
          tmx::layer("tiles", width, height, cellsOf(width, height, 1, 64, 0, 1), tmx::GZIP, "gzip") +
          tmx::layer("tiles2", width, height, cellsOf(width, height, 1, 64, 0, 2), tmx::GZIP,
                     "gzip") +
          tmx::layer("flags", width, height, cellsOf(width, height, 65, 5, 65, 3), tmx::GZIP,
                     "gzip") +
          tmx::layer("flags2", width, height, cellsOf(width, height, 65, 5, 65, 4), tmx::GZIP,
                     "gzip") +
          group);
  folder.write(std::string("Content-hires/") + NAME, text);
  copyContent(folder, "levels/tiles.png");
  // The scarabs' sheets and the strike particle they keep ready.
  for (const auto& entry :
       std::filesystem::directory_iterator(QUARVL_SOURCE_DIR "/content/Content-hires/enemies")) {
    copyContent(folder, "enemies/" + entry.path().filename().string());
  }
  // The bytes of the map text alone, without the copied pictures.
  size = text.size();
}

std::string LargeLevel::filePath() const { return folder.path() + "/Content-hires/" + NAME; }

bool loadWithGame(const LargeLevel& level, bool pictures, std::string& error) {
  TmxParser parser(1.0f, 1.0f);
  parser.setLoadsPictures(pictures);
  ObjectRepository repository;
  Environment* env = nullptr;
  PropertyMap properties;
  if (!parser.loadLevel(LargeLevel::NAME, &repository, env, properties)) {
    error = parser.getError();
    return false;
  }
  // The environment is deleted here, while the repository and the parser it was loaded with still
  // exist; they go when the function returns.
  delete env;
  return true;
}
