#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Misc/TmxParser.h"
#include "Misc/XmlDocument.h"

// The Tiled maps of the corpus hold one 100 x 100 map saved in several layer
// encodings; their layer names are not the game's, so they go through the
// layer decoder alone.
namespace {

struct Decoded {
  bool ok = false;
  std::string error;
  std::unique_ptr<int32_t[]> cells;
  int width = 0;
  int height = 0;
};

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Parsed as the game parses its levels.
Decoded decodeFirstLayer(const std::string& file) {
  Decoded result;
  std::string path = std::string(QUARVL_CORPORA_DIR) + "/tmx/assets/" + file;
  XmlDocument document(readText(path), file);
  EXPECT_TRUE(document.isParsed()) << file << ": " << document.getError();
  if (!document.root()) return result;
  xmlNode* layer = nullptr;
  for (xmlNode* n = document.root()->children; n && !layer; n = n->next) {
    if (XmlDocument::isElement(n, "layer")) layer = n;
  }
  EXPECT_NE(layer, nullptr) << file;
  if (layer) {
    TmxParser parser(1.0f, 1.0f);
    int32_t* cells = nullptr;
    result.ok = parser.loadLayerData(layer, cells, result.width, result.height, 1);
    result.cells.reset(cells);
    result.error = parser.getError();
  }
  return result;
}

}  // namespace

TEST(TmxLayerCorpus, UncompressedGzipAndZlibLayersDecodeToTheSameCells) {
  Decoded plain = decodeFirstLayer("tiled_base64.tmx");
  ASSERT_TRUE(plain.ok) << plain.error;
  EXPECT_EQ(plain.width, 100);
  EXPECT_EQ(plain.height, 100);
  // Cells hold the global id minus the first id: tiles 0 to 83 of the
  // sheet, or -1 where a cell has no tile.
  int used = 0;
  for (int i = 0; i < 100 * 100; ++i) {
    ASSERT_GE(plain.cells[i], -1) << i;
    ASSERT_LT(plain.cells[i], 84) << i;
    if (plain.cells[i] >= 0) ++used;
  }
  EXPECT_GT(used, 0);
  for (const char* file : {"tiled_base64_gzip.tmx", "tiled_base64_zlib.tmx"}) {
    Decoded packed = decodeFirstLayer(file);
    ASSERT_TRUE(packed.ok) << file << ": " << packed.error;
    ASSERT_EQ(packed.width * packed.height, 100 * 100);
    for (int i = 0; i < 100 * 100; ++i) ASSERT_EQ(packed.cells[i], plain.cells[i]) << file << " " << i;
  }
}

TEST(TmxLayerCorpus, OtherEncodingsAreRefusedWithAReason) {
  struct Case {
    const char* file;
    const char* reason;
  } cases[] = {
      {"tiled_csv.tmx", "encoded as \"csv\"; only base64 is read"},
      {"tiled_xml.tmx", "encoded as \"xml\"; only base64 is read"},
      {"tiled_base64_zstandard.tmx", "compressed as \"zstd\"; only gzip and zlib are read"},
      {"tiled_base64_zlib_infinite.tmx", "stored in chunks (an infinite map)"},
  };
  for (const Case& c : cases) {
    Decoded decoded = decodeFirstLayer(c.file);
    EXPECT_FALSE(decoded.ok) << c.file;
    EXPECT_EQ(decoded.cells, nullptr) << c.file;
    EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << c.file << ": " << decoded.error;
  }
}

// The map editor declares no entities: every map and tile set of the corpus
// parses as the game parses its levels, none refused.
TEST(TmxLayerCorpus, EveryFileOfTheCorpusParsesAsTheGameParses) {
  int files = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(QUARVL_CORPORA_DIR) + "/tmx/assets")) {
    std::string path = entry.path().string();
    if (!entry.is_regular_file() || (entry.path().extension() != ".tmx" && entry.path().extension() != ".tsx")) {
      continue;
    }
    ++files;
    XmlDocument document(readText(path), path);
    EXPECT_TRUE(document.isParsed()) << path << ": " << document.getError();
    EXPECT_FALSE(document.isRefused()) << path;
  }
  EXPECT_GT(files, 20);
}
