// The main-menu placeholder in the running program: after its fade-in the
// showcase's sky, banner, title and tile floor are on the screen.
#include <GLES/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include "Graphics/OpenGL/TextureManager.h"
#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"
#include "Shell/SDL/GameViewController.h"
#include "Shell/ScreenManager.h"
#include "support/TempDir.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb readPixel(int x, int yFromTop, int height) {
  unsigned char rgba[4] = {0, 0, 0, 0};
  glReadPixels(x, height - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return Rgb{rgba[0], rgba[1], rgba[2]};
}

}  // namespace

TEST(MainMenuGl, TheShowcaseIsDrawnOnThePanel) {
  TempDir documents;
  ScreenManager::instance()->removeAll();
  ResourcePaths::instance()->setBundlePath(QUARVL_SOURCE_DIR "/content");
  ResourcePaths::instance()->setDocumentsPath(documents.path());
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0);
  ShellOptions options;
  options.profile = *findDeviceProfile("iphone-retina");
  Rgb sky{}, banner{}, title{}, grass{}, earth{};
  {
    GameViewController controller(options);
    ASSERT_TRUE(controller.viewDidLoad());
    controller.viewDidAppear();
    controller.setPaced(false);
    int frame = 0;
    controller.setBeforeSwap([&] {
      if (++frame != 30) return;
      sky = readPixel(150, 110, 640);
      banner = readPixel(330, 175, 640);
      title = readPixel(418, 174, 640);  // the left stroke of the Q
      grass = readPixel(160, 474, 640);
      earth = readPixel(160, 530, 640);
    });
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(controller.runFrame());
    Game::instance()->destroy();
  }
  SDL_Quit();
  // The drawable is RGB565: colours are compared by which channel leads.
  EXPECT_GT(sky.b, 200);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(banner.r, 100);
  EXPECT_LT(banner.g, 60);
  EXPECT_GT(title.r, 200);
  EXPECT_GT(title.g, 200);
  EXPECT_GT(grass.g, grass.r);
  EXPECT_GT(grass.g, grass.b);
  EXPECT_GT(earth.r, earth.b);
  EXPECT_GT(earth.r, 80);
  // Unloading the menu released every texture it used.
  EXPECT_EQ(TextureManager::instance()->getTextureCount(), 0u);
}
