/*
 * Writes small TMX texts into a scratch content folder, loads them with TmxParser and checks the
 * map cells, placed objects, properties or error text that come back. The text helpers build a
 * level, writeScaled stores it, and loadLevel hands back an Environment through a pointer while it
 * fills the object repository and the property map. That Environment belongs to the test, which
 * deletes it and sets the pointer to null before a further load. Refused content returns false
 * with a message in getError(), while files that cannot be opened or are no map end the process
 * and are checked with death tests. Tests that make objects or tiles with pictures need a live GL
 * context, the rest switch tile pictures off.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Environment.h"
#include "Core/Map.h"
#include "Core/ObjectRepository.h"
#include "Misc/TmxParser.h"
#include "Objects/GameObject.h"
#include "support/ContentFolder.h"
#include "support/GameArea.h"
#include "support/LogCapture.h"
#include "support/TestGlContext.h"
#include "support/TmxWriter.h"

namespace {

// The tile sets of a test level: 64 tiles from gid 1, 32 flags from gid 65.
const std::string SETS =
    tmx::tileset("tiles", 1, 64, "tiles.png") + tmx::tileset("flags", 65, 32, "flags.png");

// The ids wrap after 64 steps so that a layer of any size stays inside the 64 ids of the tiles
// set. With first = 1, i = 63 gives 64 and i = 64 gives 1 again.
std::vector<uint32_t> sequence(int count, uint32_t first) {
  std::vector<uint32_t> gids;
  for (int i = 0; i < count; ++i) gids.push_back(first + static_cast<uint32_t>(i) % 64);
  return gids;
}

// A level of the given size with both required layers after the tile sets.
std::string level(int w, int h, const std::string& more = "") {
  // The flags are all 65, the first id of their set, which the map stores as 65 - 65 = 0. Whatever
  // is passed in more follows the tile sets and both layers, so an object group there finds the
  // tile size already known.
  return tmx::map(w, h, SETS + tmx::layer("tiles", w, h, sequence(w * h, 1)) +
                            tmx::layer("flags", w, h, tmx::filled(w, h, 65)) + more);
}

// Levels written into a scratch bundle and read without pictures.
class TmxLoad : public testing::Test {
 protected:
  // The tile sets name pictures that the scratch folder does not hold. With pictures off only the
  // ids and sizes are read, and the environment has no Tileset.
  void SetUp() override { parser.setLoadsPictures(false); }
  // A successful load leaves the environment to the fixture. After a refused one the pointer is
  // null, and deleting null does nothing.
  void TearDown() override { delete env; }

  // The old environment goes and the pointer is null before the load, so a test can tell from env
  // whether a refused level left something behind. The repository and the properties are not
  // emptied here: a test that counts the objects of several loads needs a repository for each.
  bool loadLevel(const std::string& text, const std::string& name = "levels/test.tmx") {
    content.writeScaled(name, text);
    delete env;
    env = nullptr;
    return parser.loadLevel(name, &repository, env, properties);
  }

  std::vector<int> kinds() const {
    std::vector<int> result;
    for (int i = 0; i < repository.getCount(); ++i) result.push_back(repository.getObject(i)->getKind());
    return result;
  }

  // Members are built in this order and destroyed in reverse, after TearDown has deleted the
  // environment.
  GameArea area{960, 640};
  ContentFolder content;
  // With both scales at 1 a tile of 32 pixels in the file is 32 pixels on the screen.
  TmxParser parser{1.0f, 1.0f};
  ObjectRepository repository;
  Environment* env = nullptr;
  PropertyMap properties;
};

}  // namespace

TEST_F(TmxLoad, LayersHoldTheIdsMinusTheFirstIdOfTheirTileSet) {
  // Four cells a row, so index x + 4 * y: the last entry, 64, is cell (3, 2) and the last id of
  // its set, stored as 64 - 1 = 63. The leading 0 means no tile and becomes -1 by the same
  // subtraction.
  std::vector<uint32_t> tiles{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 64};
  // Here 65 is subtracted. The 0 at (2, 0) becomes -65, and the 85 at index 10, cell (2, 2),
  // becomes 20, which has to be FLAG_SINK.
  std::vector<uint32_t> flags{65, 66, 0, 67, 76, 77, 78, 79, 80, 81, 85, 96};
  std::string text = tmx::map(
      4, 3,
      "<properties><property name=\"music\" value=\"audio/a\"/><property name=\"music\" "
      "value=\"audio/b\"/><property name=\"palms\">text\nvalue</property></properties>\n" +
          SETS + tmx::layer("tiles", 4, 3, tiles) + tmx::layer("flags", 4, 3, flags));
  ASSERT_TRUE(loadLevel(text)) << parser.getError();
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(env->getTileset(), nullptr);  // no pictures in this test
  EXPECT_EQ(env->getTileWidth(), 32);
  Map* map = env->getMap();
  EXPECT_EQ(map->getTile(0, 0), -1);  // no tile
  EXPECT_EQ(map->getTile(1, 0), 0);
  EXPECT_EQ(map->getTile(3, 2), 63);
  EXPECT_EQ(map->getFlags(0, 0), FLAG_FREE);
  EXPECT_EQ(map->getFlags(2, 0), -65);  // a flag cell without a tile: a platform
  EXPECT_EQ(map->getFlags(2, 2), FLAG_SINK);
  // Missing second layers read as layers without tiles.
  EXPECT_EQ(map->getTile2(3, 2), -1);
  EXPECT_EQ(map->getFlags2(3, 2), -65);
  // Of two properties with one name the later value stays. A property without a value attribute
  // takes its text, with the line break dropped.
  EXPECT_EQ(properties, (PropertyMap{{"music", "audio/b"}, {"palms", "textvalue"}}));
}

TEST_F(TmxLoad, EveryStorageOfALayerGivesTheSameMap) {
  // 400 x 200 cells are 320000 bytes: more than the first inflate buffer.
  const int w = 400, h = 200;
  // The ids run through 1 to 64 again and again; cell 123 would hold 123 % 64 + 1 = 60 and is
  // emptied, so that a cell without a tile passes through each storage too.
  std::vector<uint32_t> gids = sequence(w * h, 1);
  gids[123] = 0;
  // The packing says how the bytes are really stored and compression what the file claims. They
  // are separate so that a zlib stream can be marked gzip, which must still load.
  struct Case {
    const char* what;
    tmx::Packing packing;
    const char* compression;
    bool lines, crlf;
  } cases[] = {
      {"uncompressed", tmx::RAW, "", false, false},
      {"gzip", tmx::GZIP, "gzip", false, false},
      {"a zlib stream marked gzip", tmx::ZLIB_STREAM, "gzip", false, false},
      {"zlib", tmx::ZLIB_STREAM, "zlib", false, false},
      {"base64 over indented lines", tmx::GZIP, "gzip", true, false},
      {"a file with CRLF line ends", tmx::RAW, "", true, true},
  };
  for (const Case& c : cases) {
    std::string tiles = tmx::layer("tiles", w, h, gids, c.packing, c.compression);
    if (c.lines) {
      // The cell data starts after a line break and three spaces, four characters in all, and runs
      // to the next line break.
      size_t start = tiles.find("\n   ") + 4;
      size_t end = tiles.find('\n', start);
      std::string wrapped;
      // The data is cut into pieces of 76 characters, the last one shorter, each followed by a
      // line break, a tab and two spaces. The parser has to skip this white space inside the
      // base64 text.
      for (size_t i = start; i < end; i += 76) wrapped += tiles.substr(i, std::min<size_t>(76, end - i)) + "\n\t  ";
      tiles = tiles.substr(0, start) + wrapped + tiles.substr(end);
    }
    std::string text =
        tmx::map(w, h, SETS + tiles + tmx::layer("flags", w, h, tmx::filled(w, h, 66)));
    // Done on the finished text, so the breaks put inside the base64 data become CRLF as well.
    if (c.crlf) {
      std::string converted;
      for (char ch : text) {
        if (ch == '\n') converted += '\r';
        converted += ch;
      }
      text = converted;
    }
    ASSERT_TRUE(loadLevel(text)) << c.what << ": " << parser.getError();
    // Cells lie row after row, as in the file. The id is made signed before 1 is taken off, so the
    // empty cell compares as -1 and not as a huge unsigned number.
    const int32_t* cells = env->getMap()->getTilesArray();
    for (int i = 0; i < w * h; ++i) {
      ASSERT_EQ(cells[i], static_cast<int32_t>(gids[static_cast<size_t>(i)]) - 1) << c.what << " cell " << i;
    }
    // The flag 66 - 65 = 1 in the last cell shows that the second layer, too, was read to its end.
    EXPECT_EQ(env->getFlags(w - 1, h - 1), FLAG_SOLID) << c.what;
  }
}

TEST_F(TmxLoad, CellsFromSeveralTileSetsAndALateBadIdAreEachChecked) {
  // Empty cells, the tiles set, a third set and the flags set in one layer:
  // no single set covers them, so every cell is checked on its own.
  const std::string sets = SETS + tmx::tileset("extra", 97, 8, "");
  // In rows of 30 cells index 400 is (10, 13), as 13 * 30 + 10 = 400, and 401 is (11, 13). The
  // third set holds the ids 97 to 104, so 100 belongs to it and 70 to the flags.
  std::vector<uint32_t> tiles(600, 1);
  tiles[3] = 0;
  tiles[400] = 100;
  tiles[401] = 70;
  std::string good = tmx::map(30, 20, sets + tmx::layer("tiles", 30, 20, tiles, tmx::GZIP, "gzip") +
                                          tmx::layer("flags", 30, 20, tmx::filled(30, 20, 65)));
  ASSERT_TRUE(loadLevel(good)) << parser.getError();
  EXPECT_EQ(env->getMap()->getTile(3, 0), -1);
  // The first id of the tiles set is taken off whichever set an id comes from: 100 becomes 99, and
  // the flag id 70 becomes 69.
  EXPECT_EQ(env->getMap()->getTile(10, 13), 99);
  EXPECT_EQ(env->getMap()->getTile(11, 13), 69);
  EXPECT_EQ(env->getMap()->getTile(29, 19), 0);

  // A bad id after long runs of good ones is found where it is.
  tiles[599] = 105;
  std::string bad = tmx::map(30, 20, sets + tmx::layer("tiles", 30, 20, tiles, tmx::GZIP, "gzip") +
                                         tmx::layer("flags", 30, 20, tmx::filled(30, 20, 65)));
  EXPECT_FALSE(loadLevel(bad));
  EXPECT_NE(parser.getError().find("the \"tiles\" layer's cell (29, 19) holds the id 105, outside "
                                   "every tile set"),
            std::string::npos)
      << parser.getError();
}

// Positions are centres, in tiles. In the first case a tile is 32 * 1 * 2 = 64 pixels; x = 48 is
// 96 pixels or 1.5 tiles, and half the width of one tile makes 2.0. For y, 0.5 plus half of two
// tiles is 1.5. Fractions of a pixel are cut before the division: 413.333 becomes 413, and 413 /
// 32 = 12.90625.
TEST_F(TmxLoad, ObjectsArePlacedInTilesAtTheContentAndScreenScale) {
  struct Case {
    float contentScale, screenScale;
    const char* object;
    int tilePixels;
    Vector2D position, size;
  } cases[] = {
      {1.0f, 2.0f, "x=\"48\" y=\"16\" width=\"32\" height=\"64\"", 64, {2.0f, 1.5f}, {1, 2}},
      {1.0f, 1.0f, "x=\"48\" y=\"16\" width=\"32\" height=\"64\"", 32, {2.0f, 1.5f}, {1, 2}},
      // 33 x 0.5 = 16.5 is cut to 16 pixels, one tile of 16.
      {0.5f, 1.0f, "x=\"33\" y=\"0\" width=\"0\" height=\"0\"", 16, {1.0f, 0}, {0, 0}},
      {1.0f, 1.0f, "x=\"413.333\" y=\"7.9\"", 32, {12.90625f, 0.21875f}, {0, 0}},  // integers
      {1.0f, 1.0f, "", 32, {0, 0}, {0, 0}},  // missing values are 0
  };
  for (const Case& c : cases) {
    // One parser serves all cases, so the scales must be set before each load.
    parser.setScales(c.contentScale, c.screenScale);
    // A new repository for each case keeps the object under test at index 0 and the count at 1.
    ObjectRepository fresh;
    std::string text = level(
        8, 8,
        std::string("<objectgroup><object ") + c.object +
            "><properties><property name=\"type\" value=\"stationaryEnemy\"/></properties></object>"
            "</objectgroup>\n");
    content.writeScaled("levels/scaled.tmx", text);
    delete env;
    env = nullptr;
    ASSERT_TRUE(parser.loadLevel("levels/scaled.tmx", &fresh, env, properties)) << parser.getError();
    EXPECT_EQ(env->getTileWidth(), c.tilePixels) << c.object;
    ASSERT_EQ(fresh.getCount(), 1);
    EXPECT_EQ(fresh.getObject(0)->getPosition(), c.position) << c.object;
    EXPECT_EQ(fresh.getObject(0)->getSize(), c.size) << c.object;
  }
}

// With a GL context and the pictures that fire draws, made before the
// objects and gone after them.
TEST(TmxLoadGl, GroupDefaultsAndOwnPropertiesChooseTheClassInFileOrder) {
  TestGlContext gl;
  ASSERT_TRUE(gl.ok());
  GameArea area{960, 640};
  ContentFolder content;
  content.writePicture("enemies/grnd_fire.png", rgbaPicture(64, 64, 0xFF2060FF));
  content.writeScaled("enemies/grnd_fire.png.dim", "1,1,0,0\n");
  content.writePicture("objects/fire_particle.png", rgbaPicture(16, 16, 0xFF40A0FF));
  content.writeScaled("objects/fire_particle.png.dim", "1,1\n");
  // The group's own type stands after its first object and holds only for the objects behind it.
  // The third object's own type wins over that default.
  std::string before =
      "<objectgroup>"
      "<object x=\"0\" y=\"0\"/>"  // no type yet: skipped
      "<properties><property name=\"type\" value=\"walkingEnemy\"/></properties>"
      "<object x=\"32\" y=\"0\"/>"
      "<object x=\"64\" y=\"0\"><properties><property name=\"type\" value=\"spider\"/>"
      "</properties></object>"
      "</objectgroup>\n";
  std::string after =
      "<objectgroup><object x=\"0\" y=\"0\"><properties><property name=\"type\" value=\"fire\"/>"
      "</properties></object></objectgroup>\n";
  content.writeScaled("levels/test.tmx",
                      tmx::map(8, 8, SETS + before + tmx::layer("tiles", 8, 8, sequence(64, 1)) +
                                         tmx::layer("flags", 8, 8, tmx::filled(8, 8, 65)) + after));
  TmxParser parser{1.0f, 1.0f};
  parser.setLoadsPictures(false);
  ObjectRepository repository;
  Environment* loaded = nullptr;
  PropertyMap properties;
  ASSERT_TRUE(parser.loadLevel("levels/test.tmx", &repository, loaded, properties)) << parser.getError();
  // Takes over the environment that loadLevel made. Being declared last of the larger objects, it
  // is destroyed before the repository and the GL context.
  std::unique_ptr<Environment> env(loaded);
  std::vector<int> kinds;
  for (int i = 0; i < repository.getCount(); ++i) kinds.push_back(repository.getObject(i)->getKind());
  // Four objects are written but three are made: the walking enemy by the group's default, the
  // spider by its own type, and the fire from the group after the layers.
  EXPECT_EQ(kinds, (std::vector<int>{8, 29, 25}));
  // The tile layer is drawn after the objects committed before it.
  EXPECT_EQ(env->getLayerIndex(), 2);
}

// Several texts lack later parts on purpose. The oversized and empty maps have no layers at all,
// yet the error must be about their size, so the size is checked before a missing layer is
// reported.
TEST_F(TmxLoad, BrokenLevelsAreRefusedWithAnErrorNamingTheFile) {
  const std::string tiles88 = tmx::layer("tiles", 8, 8, sequence(64, 1));
  const std::string flags88 = tmx::layer("flags", 8, 8, tmx::filled(8, 8, 65));
  // A cell takes four bytes: 63 ids make 252 bytes and 65 make 260, while the layer still claims 8
  // x 8 cells, which need 256.
  std::string shortData = tmx::layer("tiles", 8, 8, sequence(63, 1));
  std::string longData = tmx::layer("tiles", 8, 8, sequence(65, 1));
  // The layer claims 256 bytes but its data inflates to 1024 * 1024 * 4 bytes, 4 MiB. Reading must
  // stop with an error instead of growing the buffer to hold it all.
  std::string bomb = tmx::layer("tiles", 8, 8, tmx::filled(1024, 1024, 1), tmx::GZIP, "gzip");
  std::string csv = "<layer name=\"tiles\" width=\"8\" height=\"8\"><data encoding=\"csv\">1,2"
                    "</data></layer>";
  struct Case {
    const char* what;
    std::string text;
    // Only a part of the message, searched for anywhere in it; the file name in front is checked
    // apart.
    const char* error;
  } cases[] = {
      {"a layer narrower than the map",
       tmx::map(8, 8, SETS + tmx::layer("tiles", 7, 8, sequence(56, 1)) + flags88),
       "the \"tiles\" layer has 7 x 8 cells, the map 8 x 8"},
      {"short data", tmx::map(8, 8, SETS + shortData + flags88),
       "the \"tiles\" layer holds 252 bytes of cells, 8 x 8 cells need 256"},
      {"long data", tmx::map(8, 8, SETS + longData + flags88), "holds 260 bytes of cells"},
      {"a layer that inflates without end", tmx::map(8, 8, SETS + bomb + flags88),
       "the \"tiles\" layer's data cannot be inflated"},
      {"csv", tmx::map(8, 8, SETS + csv + flags88), "encoded as \"csv\""},
      {"zstd", tmx::map(8, 8, SETS + tmx::layer("tiles", 8, 8, sequence(64, 1), tmx::RAW, "zstd") + flags88),
       "compressed as \"zstd\""},
      {"not base64",
       tmx::map(8, 8, SETS + "<layer name=\"flags2\" width=\"8\" height=\"8\"><data "
                             "encoding=\"base64\">A=</data></layer>" + tiles88 + flags88),
       "the \"flags2\" layer's data is not base64"},
      {"no tile set", tmx::map(8, 8, tiles88 + flags88),
       "the \"tiles\" layer comes before the \"tiles\" tile set"},
      {"a tiles set without a picture",
       tmx::map(8, 8, tmx::tileset("tiles", 1, 64, "") + tmx::tileset("flags", 65, 32, "")),
       "there is no \"tiles\" tile set with a picture"},
      {"objects before the tile set",
       tmx::map(8, 8, "<objectgroup/>" + SETS + tiles88 + flags88),
       "an object group comes before the \"tiles\" tile set"},
      {"no flags layer", tmx::map(8, 8, SETS + tiles88), "there is no \"flags\" layer"},
      {"no tiles layer", tmx::map(8, 8, SETS + flags88), "there is no \"tiles\" layer"},
      {"no flags tile set",
       tmx::map(8, 8, tmx::tileset("tiles", 1, 64, "tiles.png") + tiles88 + flags88),
       "the \"flags\" layer comes before the \"flags\" tile set"},
      {"tiles of 0 pixels",
       tmx::map(8, 8, tmx::tileset("tiles", 1, 64, "tiles.png", 0, 32) + tiles88),
       "tiles of 0 x 32 pixels are not supported"},
      {"huge tiles", tmx::map(8, 8, tmx::tileset("tiles", 1, 64, "tiles.png", 100000, 32)),
       "tiles of 100000 x 32 pixels"},
      {"a huge map", tmx::map(100000, 100000, SETS), "a map of 100000 x 100000 cells is not supported"},
      {"a map too large in all", tmx::map(16384, 16384, SETS), "a map of 16384 x 16384 cells"},
      {"an empty map", tmx::map(0, 5, SETS), "a map of 0 x 5 cells"},
      {"a negative size", tmx::map(-4, 5, SETS), "a map of -4 x 5 cells"},
      {"an id beyond every tile set",
       tmx::map(2, 1, SETS + tmx::layer("tiles", 2, 1, {1, 97}) + tmx::layer("flags", 2, 1, {65, 65})),
       "the \"tiles\" layer's cell (1, 0) holds the id 97, outside every tile set"},
      {"a flipped tile",
       tmx::map(2, 1, SETS + tmx::layer("tiles", 2, 1, {1, 0x80000002u}) +
                          tmx::layer("flags", 2, 1, {65, 65})),
       "holds the id 2147483650, outside every tile set (flipped tiles are not supported)"},
      {"a negative first id", tmx::map(8, 8, tmx::tileset("tiles", -5, 64, "tiles.png")),
       "tile set \"tiles\" has the first id -5"},
      {"a picture outside the content", tmx::map(8, 8, tmx::tileset("tiles", 1, 64, "../../x.png")),
       "the tile picture \"../../x.png\" lies outside the content folder"},
      {"a tile set in its own file",
       tmx::map(8, 8, "<tileset firstgid=\"1\" source=\"tiles.tsx\"/>" + tiles88 + flags88),
       "the tile set \"tiles.tsx\" is kept in its own file; only tile sets written inside the map "
       "are read"},
  };
  for (const Case& c : cases) {
    // Lives for one case, so the last line it holds comes from this load.
    LogCapture log;
    EXPECT_FALSE(loadLevel(c.text)) << c.what;
    EXPECT_EQ(env, nullptr) << c.what;
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the file name.
    EXPECT_EQ(parser.getError().rfind("levels/test.tmx: ", 0), 0u) << c.what;
    EXPECT_NE(parser.getError().find(c.error), std::string::npos)
        << c.what << ": " << parser.getError();
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(log.lines.empty()) << c.what;
    EXPECT_EQ(log.lines.back(), "[QUARVL]: TmxParser: " + parser.getError()) << c.what;
  }
}

// The first id is 5, so the cells 5, 6 and 0 become 0, 1 and -5. The "tiles2" layer has the wrong
// size and ids below 5, and the object has no type; the load succeeds because neither is looked
// at. No flags are needed, and their array stays null.
TEST_F(TmxLoad, SkylinesReadOnlyTheTilesLayer) {
  std::string text = tmx::map(3, 1, tmx::tileset("tiles", 5, 8, "sky.png") +
                                        tmx::layer("tiles2", 2, 2, {1, 2, 3, 4}) +
                                        tmx::layer("tiles", 3, 1, {5, 6, 0}) +
                                        "<objectgroup><object/></objectgroup>");
  content.writeScaled("skies/sky.tmx", text);
  Environment* sky = nullptr;
  ASSERT_TRUE(parser.loadEnvironment("skies/sky.tmx", sky)) << parser.getError();
  EXPECT_EQ(sky->getMap()->getTile(0, 0), 0);
  EXPECT_EQ(sky->getMap()->getTile(2, 0), -5);
  EXPECT_EQ(sky->getMap()->getFlagsArray(), nullptr);
  delete sky;

  content.writeScaled("skies/empty.tmx", tmx::map(3, 1, tmx::tileset("tiles", 1, 8, "sky.png")));
  // The pointer still holds the address of the deleted skyline here, so the null afterwards shows
  // that the refused load itself clears it. The caller has to delete the old environment first.
  EXPECT_FALSE(parser.loadEnvironment("skies/empty.tmx", sky));
  EXPECT_EQ(sky, nullptr);
  EXPECT_EQ(parser.getError(), "skies/empty.tmx: there is no \"tiles\" layer");
}

TEST_F(TmxLoad, LevelsTakeTheirTileSizeFromTheMapWhenTheTileSetHasNone) {
  // Written by hand so that the tiles set carries no tile size. The height is spelled tileHeight,
  // with a capital H, and must still be read as 24.
  std::string text = "<map width=\"2\" height=\"1\" tilewidth=\"16\" tileHeight=\"24\">"
                     "<tileset name=\"tiles\" firstgid=\"1\"><image source=\"t.png\"/></tileset>" +
                     tmx::tileset("flags", 65, 32, "") + tmx::layer("tiles", 2, 1, {1, 1}) +
                     tmx::layer("flags", 2, 1, {65, 65}) + "</map>";
  ASSERT_TRUE(loadLevel(text)) << parser.getError();
  EXPECT_EQ(env->getTileWidth(), 16);
  EXPECT_EQ(env->getTileHeight(), 24);
}

// These are not refused with false but end the process. EXPECT_DEATH runs each load in a child
// process, so the test goes on and env stays null.
TEST_F(TmxLoad, AMissingFileOrAnotherRootStopsTheProgram) {
  content.writeScaled("levels/tileset.tmx", "<tileset name=\"tiles\"/>");
  content.writeScaled("levels/broken.tmx", "<map width=\"2\"");
  EXPECT_DEATH(parser.loadLevel("levels/none.tmx", &repository, env, properties),
               "\\(fileFound\\), function load, file .*TmxParser\\.cpp");
  EXPECT_DEATH(parser.loadEnvironment("levels/tileset.tmx", env),
               "levels/tileset.tmx is not a TMX map(.|\n)*\\(false\\), function load");
  EXPECT_DEATH(parser.loadLevel("levels/broken.tmx", &repository, env, properties),
               "levels/broken.tmx is not a TMX map: (.|\n)*\\(false\\), function load");
}

// Each ends by itself, at once, naming the file: one entity of 5000
// characters used 5000 times in a property took 21 seconds to load, and a
// FIFO in the level's place would hold the open up for ever.
TEST_F(TmxLoad, HostileLevelsAndSkylinesStopByThemselvesNamingTheFile) {
  // Written out in full, the 5000 uses of 5000 characters would make 25 million characters.
  std::string uses;
  for (int i = 0; i < 5000; ++i) uses += "&e;";
  // Puts the document type in front of the map element, where XML wants it, and leaves the rest of
  // the text as it is.
  auto declared = [](std::string text) {
    return text.insert(text.find("<map "), "<!DOCTYPE map [<!ENTITY e \"" + std::string(5000, 'x') + "\">]>\n");
  };
  // One message serves all three entity cases, because the declaration alone is enough for the
  // stop, wherever the entity is used. It is a regular expression, hence the escaped brackets.
  const std::string refused =
      "TmxParser: levels/hostile.tmx: it declares the entity \"e\"; documents that declare entities "
      "are not read(.|\n)*\\(false\\), function load";
  const struct {
    const char* what;
    std::string text;  // empty: a FIFO in the file's place
    bool level;        // or a skyline
    std::string message;
  } cases[] = {
      {"an entity in a property's value",
       declared(level(4, 2, "<properties><property name=\"p\" value=\"" + uses + "\"/></properties>")),
       true, refused},
      {"an entity in a property's text",
       declared(level(4, 2, "<properties><property name=\"p\">" + uses + "</property></properties>")),
       true, refused},
      {"an entity in a tile set's name",
       declared(tmx::map(3, 1, tmx::tileset(uses, 1, 8, "sky.png") + tmx::layer("tiles", 3, 1, {1, 2, 3}))),
       false, refused},
      {"a FIFO as a level", "", true,
       "Cannot read the content file .*/Content-hires/levels/hostile.tmx: it is a FIFO(.|\n)*"
       "TmxParser: cannot open levels/hostile.tmx(.|\n)*\\(fileFound\\)"},
      {"a FIFO as a skyline", "", false, "hostile.tmx: it is a FIFO(.|\n)*\\(fileFound\\)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = content.scaledPath("levels/hostile.tmx");
    content.writeScaled("levels/hostile.tmx", c.text);
    if (c.text.empty()) {
      // mkfifo fails when the name is taken, so the empty file just written has to go first.
      ASSERT_EQ(unlink(path.c_str()), 0);
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    if (c.level) {
      EXPECT_DEATH(parser.loadLevel("levels/hostile.tmx", &repository, env, properties), c.message);
    } else {
      EXPECT_DEATH(parser.loadEnvironment("levels/hostile.tmx", env), c.message);
    }
    // A FIFO left here would stand in the way of the next case, which writes a file of the same
    // name.
    unlink(path.c_str());
  }
}

// Levels read on a real context, the stops in a fresh process each.
class TmxLoadGlDeathTest : public testing::Test {
 protected:
  void SetUp() override {
    // In this style gtest starts the test program anew for each expected death and runs the test
    // again up to that statement. The child thus makes its own GL context in SetUp instead of
    // using one inherited through a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(gl.ok());
  }

  // Declared first and so destroyed last, after the content folder and the locals of the test
  // body.
  TestGlContext gl;
  GameArea area{960, 640};
  ContentFolder content;
};

TEST_F(TmxLoadGlDeathTest, AnObjectWithoutItsPictureNamesTheLevelAndTheObject) {
  std::string objects =
      "<objectgroup><object id=\"7\" name=\"first coin\" x=\"32\" y=\"0\"><properties>"
      "<property name=\"type\" value=\"score\"/><property name=\"image\" value=\"\"/>"
      "</properties></object></objectgroup>\n";
  content.writeScaled("levels/test.tmx",
                      tmx::map(8, 8, SETS + tmx::layer("tiles", 8, 8, sequence(64, 1)) +
                                         tmx::layer("flags", 8, 8, tmx::filled(8, 8, 65)) + objects));
  TmxParser parser{1.0f, 1.0f};
  // This switches off the tile pictures only. The object still asks for its own, and its empty
  // image name is what stops the load.
  parser.setLoadsPictures(false);
  ObjectRepository repository;
  Environment* loaded = nullptr;
  PropertyMap properties;
  EXPECT_DEATH(parser.loadLevel("levels/test.tmx", &repository, loaded, properties),
               "A picture is needed but none is named \\(in levels/test.tmx, object 7 \"first coin\" "
               "of type score\\)");
}

// A tile picture that is missing, or a FIFO, stops the game naming the level
// and the tile set that ask for it, a further picture of the set as the first.
TEST_F(TmxLoadGlDeathTest, AnUnreadableTilePictureNamesTheLevelAndTheTileSet) {
  // A real picture of 2 x 2 tiles, so in the third case the first set loads and the stop comes
  // from the second one.
  content.writePicture("levels/tiles.png", rgbaPicture(64, 64, 0xFF0000FF));
  ASSERT_EQ(mkfifo(content.scaledPath("levels/fifo.png").c_str(), 0600), 0);
  const struct {
    std::string sets;
    const char* message;
  } cases[] = {
      {tmx::tileset("tiles", 1, 4, "none.png"),
       "Could not read picture levels/none.png \\(.*\\): the file does not open \\(in "
       "levels/test.tmx, tile set \"tiles\"\\)(.|\n)*\\(fileFound\\)"},
      {tmx::tileset("tiles", 1, 4, "fifo.png"),
       "Could not read picture levels/fifo.png \\(.*\\): it is a FIFO \\(in levels/test.tmx, tile "
       "set \"tiles\"\\)(.|\n)*\\(fileFound\\)"},
      {tmx::tileset("tiles", 1, 4, "tiles.png") + tmx::tileset("tiles", 5, 4, "fifo.png"),
       "levels/fifo.png \\(.*\\): it is a FIFO \\(in levels/test.tmx, tile set \"tiles\"\\)"},
  };
  for (const auto& c : cases) {
    content.writeScaled("levels/test.tmx",
                        tmx::map(2, 1, c.sets + tmx::tileset("flags", 65, 32, "") +
                                           tmx::layer("tiles", 2, 1, {1, 1}) + tmx::layer("flags", 2, 1, {65, 65})));
    // Pictures stay switched on here, unlike in the other tests of this fixture, so the load
    // really opens the files the sets name.
    TmxParser parser{1.0f, 1.0f};
    ObjectRepository repository;
    Environment* loaded = nullptr;
    PropertyMap properties;
    EXPECT_DEATH(parser.loadLevel("levels/test.tmx", &repository, loaded, properties), c.message) << c.sets;
  }
}
