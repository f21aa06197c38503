// The default sprite draw of level objects on a real batch: placement from
// world to screen through the camera, the image's frame and anchor, mirroring
// and culling.
#include <gtest/gtest.h>

#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Core/Map.h"
#include "Graphics/FrameList.h"
#include "Objects/GameObject.h"
#include "support/GraphicsGlFixture.h"

namespace {

class Sprite : public GameObject {
 public:
  explicit Sprite(FrameList* frames) { image = frames; }
  void update(float, LevelContext*) override {}
  void setSize(const Vector2D& s) { size = s; }
  void setFrame(int f) { frame = f; }
};

class GameObjectGl : public GraphicsGlFixture {
 protected:
  GameObjectGl() : GraphicsGlFixture(256, 128) {}
};

}  // namespace

TEST_F(GameObjectGl, DrawsItsFrameAtTheCameraPositionMirroredOrNotAtAll) {
  // Two frames of 32 x 32 anchored at the bottom centre.
  content.writePicture("thing.png", rgbaPicture(64, 32, 0xFFFFFFFF));
  content.writeScaled("thing.png.dim", "2,1,0.5,1.0\n");
  FrameList frames("thing.png", false);
  Environment env(new Map(50, 50), 32, 32);
  env.setPosition(Vector2D(20, 20));
  LevelContext level;
  level.setEnvironment(&env);

  Sprite sprite(&frames);
  sprite.setPosition(Vector2D(21, 20.5f));
  sprite.fitToImage(&env);
  EXPECT_EQ(sprite.getSize(), Vector2D(1, 1));
  EXPECT_EQ(sprite.getAnchor(), Vector2D(0.5f, 1.0f));

  // One tile right of and half below the camera: (32, 16) from the centre (128, 64).
  sprite.setFrame(1);
  drawBatch([&] { sprite.draw(&level); });
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].left, 144);
  EXPECT_EQ(quads[0].right, 176);
  EXPECT_EQ(quads[0].top, 48);
  EXPECT_EQ(quads[0].bottom, 80);
  EXPECT_EQ(quads[0].sLeft, 1 << 15);  // frame 1 starts half way across the texture

  sprite.setSize(Vector2D(-1, 1));
  drawBatch([&] { sprite.draw(&level); });
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].tlX, 176);  // the picture's left edge on the right
  EXPECT_EQ(quads[0].trX, 144);

  // Wholly beyond the right edge of the game area: culled before the batch.
  sprite.setSize(Vector2D(1, 1));
  sprite.setPosition(Vector2D(24.5f, 20.5f));  // left edge exactly at the right edge
  drawBatch([&] { sprite.draw(&level); });
  EXPECT_TRUE(quads.empty());
  sprite.setPosition(Vector2D(24.46f, 20.5f));  // one pixel less
  drawBatch([&] { sprite.draw(&level); });
  EXPECT_EQ(quads.size(), 1u);
}
