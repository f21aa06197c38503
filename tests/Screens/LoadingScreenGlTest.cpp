// The loading picture is centred by its top-left corner on the drawable.
#include <gtest/gtest.h>

#include "Graphics/OpenGL/TextureManager.h"
#include "support/GameGlFixture.h"

namespace {

class LoadingScreenGl : public GameGlFixture {};

}  // namespace

TEST_F(LoadingScreenGl, PictureIsCentredOnTheScreen) {
  ASSERT_TRUE(gl.ok());
  std::vector<BatchVertex> corners;
  TextureManager::instance()->setFlushObserver(
      [&](unsigned int, const BatchVertex* v, int count, bool) {
        if (count == 6) corners.assign(v, v + count);
      });
  game->showMainMenuLoading();
  game->draw(1.0f / 60.0f);
  TextureManager::instance()->setFlushObserver(nullptr);
  ASSERT_EQ(corners.size(), 6u);
  // The 320 x 84 picture on 960 x 640: its top-left corner (vertex 2) at (320, 278).
  EXPECT_EQ(corners[2].x, 320);
  EXPECT_EQ(corners[2].y, 278);
  EXPECT_EQ(corners[1].x, 640);
  EXPECT_EQ(corners[1].y, 362);
}
