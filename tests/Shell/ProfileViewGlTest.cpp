// Every device the game plays as, with every level of the demo game flow:
// the first frame in which the level stands alone shows the level and
// nothing else. The program runs as that device (its drawable size and
// screen scale) and starts the level as its --level option does; the frame
// is read back with the clear colour set to a colour no content has, and a
// second picture holds the level's tile layer alone over the same colour.
#include <SDL.h>
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <memory>
#include <string>

#include "Core/Environment.h"
#include "Graphics/Color.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "support/PlayThrough.h"
#include "support/Screenshot.h"
#include "support/ShellFixture.h"

namespace {

// The clear colour while the frame is read: magenta.
bool isMarker(const Screenshot& shot, int x, int y) {
  const uint8_t* p = &shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3];
  return p[0] == 255 && p[1] == 0 && p[2] == 255;
}

int markersInRows(const Screenshot& shot, int firstRow, int endRow) {
  int count = 0;
  for (int y = firstRow; y < endRow; ++y) {
    for (int x = 0; x < shot.width; ++x) count += isMarker(shot, x, y);
  }
  return count;
}

class ProfileViewGl : public ShellFixture, public testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    app.reset();
    ShellFixture::TearDown();
  }

  // Starts the level and runs until it is the only screen, fully shown (the
  // first level's control help closed with a key).
  bool startAlone(const PlayLevel& level) {
    options.profile = *findDeviceProfile(GetParam());
    options.startLevel = level.id();
    app.reset(new ShellApp(options, &sound));
    if (!app->start()) return false;
    app->getController().setPaced(false);
    PlayDriver driver(*app);
    for (int i = 0; i < 600 && PlayDriver::top() != "LevelScreen" && PlayDriver::top() != "SlidshowScreen"; ++i) {
      if (!driver.frame()) return false;
    }
    if (driver.settleOn({"LevelScreen", "SlidshowScreen"}, 120) && !driver.tap("jump")) return false;
    return driver.settleOn({"LevelScreen"});
  }

  // The next frame as drawn, and the level's tile layer alone drawn in its
  // place before the swap, both over the marker.
  void readFrame(Screenshot& shown, Screenshot& tiles) {
    GameViewController& controller = app->getController();
    Environment* env = Game::instance()->levelManager->getEnvironment();
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    controller.setBeforeSwap([&] {
      shown = Screenshot::ofFrame(controller.drawableWidth(), controller.drawableHeight());
      glClear(GL_COLOR_BUFFER_BIT);
      glEnableClientState(GL_VERTEX_ARRAY);
      glEnableClientState(GL_COLOR_ARRAY);
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glEnable(GL_TEXTURE_2D);
      setGlobalTint(0xFFFFFFFFu);
      TextureManager::instance()->begin(true);
      env->draw();
      TextureManager::instance()->end();
      tiles = Screenshot::ofFrame(controller.drawableWidth(), controller.drawableHeight());
    });
    ASSERT_TRUE(controller.runFrame());
    controller.setBeforeSwap(nullptr);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  }

  std::unique_ptr<ShellApp> app;
};

}  // namespace

TEST_P(ProfileViewGl, TheFirstFrameOfEveryLevelShowsOnlyTheLevel) {
  const DeviceProfile& profile = *findDeviceProfile(GetParam());
  for (const PlayLevel& level : demoPlayLevels()) {
    SCOPED_TRACE(level.id());
    ASSERT_TRUE(startAlone(level));
    Screenshot shown;
    Screenshot tiles;
    readFrame(shown, tiles);
    ASSERT_EQ(shown.width, profile.width);
    ASSERT_EQ(shown.height, profile.height);

    // The skyline and the level cover the whole frame: no pixel is left
    // with the clear colour, at the edges or anywhere else.
    EXPECT_EQ(markersInRows(shown, 0, shown.height), 0);
    // The level's ground reaches the bottom edge: no band of background
    // (the skyline's city) under it.
    EXPECT_EQ(markersInRows(tiles, tiles.height - 1, tiles.height), 0);
    // And the view lies inside the map on every side.
    Environment* env = Game::instance()->levelManager->getEnvironment();
    Vector2D topLeft = env->worldToView(Vector2D(0.0f, 0.0f));
    Vector2D bottomRight = env->worldToView(
        Vector2D(static_cast<float>(env->getMapWidth()), static_cast<float>(env->getMapHeight())));
    EXPECT_LE(topLeft.x, -profile.width / 2.0f);
    EXPECT_LE(topLeft.y, -profile.height / 2.0f);
    EXPECT_GE(bottomRight.x, profile.width / 2.0f);
    EXPECT_GE(bottomRight.y, profile.height / 2.0f);
    if (HasFailure()) {
      shown.save(std::string(QUARVL_BINARY_DIR) + "/profile_" + GetParam() + "_" + level.id() + ".png");
      return;
    }
    app->quit();
    app.reset();
    Game::instance()->destroy();
    ScreenManager::instance()->removeAll();
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, ProfileViewGl,
                         testing::Values("iphone", "iphone-retina", "ipad", "ipad-retina"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });
