// The pad drawn through the sprite batcher with the demo content's picture.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Graphics/OpenGL/Texture2D.h"
#include "Shell/Game.h"
#include "Shell/GamePad.h"
#include "support/GraphicsGlFixture.h"
#include "support/RecordingListener.h"

namespace {

std::string demoPicture(const std::string& path) {
  std::ifstream in((std::string(QUARVL_SOURCE_DIR "/content/") + path).c_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class GamePadGl : public GraphicsGlFixture {
 protected:
  GamePadGl() : GraphicsGlFixture(960, 640) {}
  void SetUp() override {
    GraphicsGlFixture::SetUp();
    resetInputDispatcher();
    content.writeScaled("ui/gamepad-iphone4.png",
                        demoPicture("Content-hires/ui/gamepad-iphone4.png"));
    Game* game = Game::instance();
    game->contentScale = 1.0f;
    game->shopsEnabled = true;
    game->controllerType = 0;
    GamePad::destroyInstance();
    pad = GamePad::instance();
  }
  void TearDown() override {
    GamePad::destroyInstance();  // lets go of its texture
    Game::instance()->contentScale = 1.0f;
    Game::instance()->controllerType = 0;
    resetInputDispatcher();
    GraphicsGlFixture::TearDown();
  }
  GamePad* pad = nullptr;
};

TEST_F(GamePadGl, DrawsItsButtonsFromThePadPicture) {
  pad->loadTexture();
  ASSERT_NE(pad->getTexture(), nullptr);
  EXPECT_EQ(pad->getTextureName(), "ui/gamepad-iphone4.png");
  EXPECT_EQ(pad->getTexture()->width, 382);
  EXPECT_EQ(pad->getTexture()->height, 284);

  clear(0xFF000000);
  quads.clear();
  pad->draw();
  ASSERT_EQ(quads.size(), 3u);  // A, B and the stick, in one batch
  EXPECT_EQ(drawCalls.size(), 1u);
  EXPECT_EQ(quads[0].left, 799);
  EXPECT_EQ(quads[0].top, 317);
  EXPECT_EQ(quads[0].right, 799 + 142);
  EXPECT_EQ(quads[0].color[3], 180);
  EXPECT_TRUE(quads[0].blend);
  // The picture's green A and red B land on their buttons (beside the letters).
  uint32_t a = pixel(870 - 50, 388);
  uint32_t b = pixel(798 - 50, 558);
  EXPECT_GT((a >> 8) & 0xFF, (a & 0xFF) + 40);
  EXPECT_GT(b & 0xFF, ((b >> 8) & 0xFF) + 40);
  EXPECT_EQ(pixel(480, 100), 0xFF000000u);  // nothing where the pad has no picture

  // A held button is drawn opaque.
  pad->touchUpdate({TouchPoint(Vector2D(870, 388), true)});
  quads.clear();
  pad->draw();
  EXPECT_EQ(quads[0].color[3], 255);
  EXPECT_EQ(quads[1].color[3], 180);

  // With a hardware controller nothing is drawn.
  Game::instance()->controllerType = 12;
  quads.clear();
  drawCalls.clear();
  pad->draw();
  EXPECT_TRUE(drawCalls.empty());

  pad->unloadTexture();
  EXPECT_EQ(pad->getTexture(), nullptr);
  EXPECT_FALSE(batch->hasTexture("ui/gamepad-iphone4.png"));
}

TEST_F(GamePadGl, TakesThePictureOfItsContentScale) {
  content.writeScaled("ui/gamepad.png", demoPicture("Content-lowres/ui/gamepad.png"));
  Game::instance()->contentScale = 0.5f;
  pad->loadTexture();
  EXPECT_EQ(pad->getTextureName(), "ui/gamepad.png");
  pad->loadTexture();  // again: still one hold on one texture
  EXPECT_EQ(pad->getTexture()->referenceCount, 1);
}

}  // namespace
