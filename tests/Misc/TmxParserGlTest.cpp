// Levels with their tile pictures on a real context: the tile sets of the
// file become the environment's, their tiles bound the ids a layer may hold,
// and the environment draws its tiles around the camera.
#include <gtest/gtest.h>

#include "Core/Environment.h"
#include "Core/ObjectRepository.h"
#include "Graphics/Tileset.h"
#include "Misc/TmxParser.h"
#include "support/GraphicsGlFixture.h"
#include "support/TmxWriter.h"

namespace {

const uint32_t RED = 0xFF0000FF, GREEN = 0xFF00FF00, BLUE = 0xFFFF0000, WHITE = 0xFFFFFFFF;

class TmxParserGl : public GraphicsGlFixture {
 protected:
  TmxParserGl() : GraphicsGlFixture(256, 128) {}
  void SetUp() override {
    GraphicsGlFixture::SetUp();
    // 2 x 2 tiles of 32: red, green, blue, white; and one more picture of one tile.
    PngSpec tiles = rgbaPicture(64, 64, 0);
    tiles.samples.clear();
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        uint32_t c = (y < 32 ? (x < 32 ? RED : GREEN) : (x < 32 ? BLUE : WHITE));
        for (int k = 0; k < 4; ++k) tiles.samples.push_back((c >> (8 * k)) & 0xFF);
      }
    }
    content.writePicture("levels/tiles.png", tiles);
    content.writePicture("levels/more.png", rgbaPicture(32, 32, GREEN));
  }
  void TearDown() override {
    delete env;
    GraphicsGlFixture::TearDown();
  }

  // An 8 x 4 level whose tiles layer holds the given ids.
  bool load(const std::vector<uint32_t>& tiles) {
    std::string text = tmx::map(
        8, 4,
        tmx::tileset("tiles", 1, 4, "tiles.png") + tmx::tileset("tiles", 5, 1, "more.png") +
            tmx::tileset("flags", 65, 24, "") + tmx::layer("tiles", 8, 4, tiles) +
            tmx::layer("flags", 8, 4, tmx::filled(8, 4, 65)));
    content.writeScaled("levels/pictures.tmx", text);
    delete env;
    env = nullptr;
    return parser.loadLevel("levels/pictures.tmx", &repository, env, properties);
  }

  TmxParser parser{1.0f, 1.0f};
  ObjectRepository repository;
  PropertyMap properties;
  Environment* env = nullptr;
};

}  // namespace

TEST_F(TmxParserGl, TheTileSetsOfTheFileDrawTheTilesLayerAroundTheCamera) {
  std::vector<uint32_t> tiles = tmx::filled(8, 4, 0);
  tiles[1 + 1 * 8] = 3;  // blue at (1, 1)
  tiles[6 + 2 * 8] = 5;  // the second picture's tile at (6, 2)
  ASSERT_TRUE(load(tiles)) << parser.getError();
  ASSERT_NE(env->getTileset(), nullptr);
  EXPECT_EQ(env->getTileset()->getTileCount(), 5);
  EXPECT_EQ(env->getTileset()->getEntries().size(), 2u);

  // The map is as large as the view, so the camera stays on its centre.
  env->setPosition(Vector2D(0, 0));
  clear(0xFF000000);
  drawBatch([&] { env->draw(); });
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].left, 32);
  EXPECT_EQ(quads[0].top, 32);
  EXPECT_EQ(quads[1].left, 192);
  EXPECT_EQ(quads[1].top, 64);
  EXPECT_NE(quads[0].texture, quads[1].texture);
  EXPECT_EQ(pixel(40, 40), BLUE);
  EXPECT_EQ(pixel(200, 70), GREEN);
  EXPECT_EQ(pixel(100, 10), 0xFF000000u);

  // Zoomed twice around the same centre the view holds columns 2 to 5 (and
  // one more), so only the second picture's tile is drawn, twice as large.
  env->setZoom(Vector2D(2, 2));
  drawBatch([&] { env->draw(); });
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].left, 256);
  EXPECT_EQ(quads[0].top, 64);
  EXPECT_EQ(quads[0].right - quads[0].left, 64);
}

TEST_F(TmxParserGl, IdsBeyondThePicturesTilesAreRefused) {
  std::vector<uint32_t> tiles = tmx::filled(8, 4, 1);
  tiles[9] = 6;  // five tiles in the pictures: ids 1 to 5
  EXPECT_FALSE(load(tiles));
  EXPECT_EQ(env, nullptr);
  EXPECT_EQ(parser.getError(), "levels/pictures.tmx: the \"tiles\" layer's cell (1, 1) holds the id 6, "
                               "outside every tile set");
}

TEST_F(TmxParserGl, ATilePictureSmallerThanOneTileIsRefusedAsSuch) {
  content.writePicture("levels/crumb.png", rgbaPicture(31, 40, GREEN));
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "a further picture" : "the first picture");
    std::string sets = second ? tmx::tileset("tiles", 1, 4, "tiles.png") + tmx::tileset("tiles", 5, 1, "crumb.png")
                              : tmx::tileset("tiles", 1, 4, "crumb.png");
    content.writeScaled("levels/crumb.tmx",
                        tmx::map(8, 4, sets + tmx::tileset("flags", 65, 24, "") +
                                           tmx::layer("tiles", 8, 4, tmx::filled(8, 4, 1)) +
                                           tmx::layer("flags", 8, 4, tmx::filled(8, 4, 65))));
    EXPECT_FALSE(parser.loadLevel("levels/crumb.tmx", &repository, env, properties));
    EXPECT_EQ(env, nullptr);
    EXPECT_EQ(parser.getError(), "levels/crumb.tmx: the tile picture \"levels/crumb.png\" is smaller "
                                 "than one tile of 32 x 32 pixels");
  }
}
