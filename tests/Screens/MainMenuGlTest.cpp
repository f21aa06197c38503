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
#include "support/FramePixels.h"
#include "support/ProgramRun.h"

TEST(MainMenuGl, TheShowcaseIsDrawnOnThePanel) {
  ProgramRun run;
  ASSERT_TRUE(run.started);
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
      sky = readFramePixel(150, 110, 640);
      banner = readFramePixel(330, 175, 640);
      title = readFramePixel(418, 174, 640);  // the left stroke of the Q
      grass = readFramePixel(160, 474, 640);
      earth = readFramePixel(160, 530, 640);
    });
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(controller.runFrame());
    Game::instance()->destroy();
  }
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
