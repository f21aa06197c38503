/*
 * Drives the shell end to end. Two tests take a GameViewController through viewDidLoad,
 * viewDidAppear and then its frames; the third starts the built program and looks only at its exit
 * status. The controller sits in an inner block, with Game destroyed while it still exists and the
 * ProgramRun outliving both.
 */
#include <GLES/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"
#include "Shell/SDL/GameViewController.h"
#include "Shell/ScreenManager.h"
#include "support/FramePixels.h"
#include "support/LogCapture.h"
#include "support/ProgramRun.h"

namespace {

// The drawable is RGB565, so a colour reads back within a few steps of its value.
void expectNear(const Rgb& got, const Rgb& want) {
  // Red and blue keep 5 bits in RGB565, so their steps are 255/31, about 8, and rounding moves a
  // value by about 4 at most.
  EXPECT_NEAR(got.r, want.r, 5);
  EXPECT_NEAR(got.g, want.g, 5);
  EXPECT_NEAR(got.b, want.b, 5);
}

}  // namespace

TEST(ShellGl, OffscreenRunFadesTheMainMenuInFromBlack) {
  ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "offscreen");
  ProgramRun run;
  ASSERT_TRUE(run.started);

  ShellOptions options;
  options.profile = *findDeviceProfile("iphone-retina");
  std::vector<Rgb> corner;
  std::vector<Rgb> centre;
  {
    GameViewController controller(options);
    ASSERT_TRUE(controller.viewDidLoad());
    EXPECT_EQ(controller.drawableWidth(), 960);
    EXPECT_EQ(controller.drawableHeight(), 640);
    std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_NE(version.find("OpenGL ES-CM 1.1"), std::string::npos) << version;

    LogCapture log;
    controller.viewDidAppear();
    EXPECT_GE(log.indexOf("[QUARVL]: Native game started"), 0);
    controller.setPaced(false);
    // Pixels are read before the swap because the back buffer's contents are undefined after it.
    // The vectors are captured by reference, so they are declared outside the controller's block.
    controller.setBeforeSwap([&] {
      corner.push_back(readFramePixel(2, 2, 640));
      centre.push_back(readFramePixel(400, 280, 640));  // the face of the play button
    });
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(controller.runFrame());
    EXPECT_EQ(controller.framesShown(), 20);

    // Closing the window ends the loop.
    SDL_Event quit;
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(controller.runFrame());
    Game::instance()->destroy();
  }

  // One sample per frame; asserted first because corner[0] and back() are undefined on an empty
  // vector.
  ASSERT_EQ(corner.size(), 20u);
  // The menu fades in over 12 steps of 1/60 s, then stands in its own colours.
  EXPECT_LT(corner[0].r + corner[0].g + corner[0].b, 60);
  EXPECT_LT(centre[0].r, 60);
  expectNear(corner.back(), Rgb{73, 51, 95});
  expectNear(centre.back(), Rgb{222, 184, 120});
}

TEST(ShellGl, FrameLimitStopsTheLoop) {
  ProgramRun run;
  ASSERT_TRUE(run.started);
  ShellOptions options;
  options.profile = *findDeviceProfile("iphone");
  options.frameLimit = 3;
  {
    GameViewController controller(options);
    ASSERT_TRUE(controller.viewDidLoad());
    EXPECT_EQ(controller.drawableWidth(), 480);
    controller.viewDidAppear();
    EXPECT_EQ(Game::instance()->screenScale, 0.5f);
    // No quit event is pushed here, so the limit of 3 is what makes run() return.
    controller.run();
    EXPECT_EQ(controller.framesShown(), 3);
    Game::instance()->destroy();
  }
}

TEST(ShellGl, TheProgramPrintsItsHelpAndRefusesBadOptions) {
  std::string help = std::string(QUARVL_BINARY_PATH) + " --help > /dev/null";
  EXPECT_EQ(std::system(help.c_str()), 0);
  std::string bad = std::string(QUARVL_BINARY_PATH) + " --nonsense 2> /dev/null";
  int status = std::system(bad.c_str());
  // std::system gives a wait status, not the exit code, and WEXITSTATUS means something only after
  // a normal exit.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}
