// The renderer draws view-models in a real OpenGL context (offscreen) and routes
// clicks back to their actions.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Renderer/KVRendererWindow.h"
#include "UI/KVPresenter.h"

namespace kv {
namespace {

struct Pixel {
  int r, g, b;
};

// Four bytes a pixel, top row first: (10, 10) in a frame 480 wide starts at byte (10 * 480 + 10) *
// 4 = 19240. Alpha is left out.
Pixel at(const std::vector<uint8_t>& frame, int width, int x, int y) {
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {frame[i], frame[i + 1], frame[i + 2]};
}

// Allows 2 steps a channel for rounding between float colours and bytes.
bool near(Pixel p, int r, int g, int b) {
  return std::abs(p.r - r) <= 2 && std::abs(p.g - g) <= 2 && std::abs(p.b - b) <= 2;
}

class RendererFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already set in the environment. This has to come before
    // open, which starts SDL's video.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The presenter is shared by the whole process, so screens left by an earlier test would be
    // drawn here too.
    KVPresenter::resetForTesting();
    KVPresenter::shared().setHostSize({480, 320});
    std::string error;
    window = KVRendererWindow::open({480, 320, "test"}, &error);
    ASSERT_TRUE(window) << error;
  }
  void TearDown() override {
    window.reset();
    KVPresenter::resetForTesting();
  }
  std::unique_ptr<KVRendererWindow> window;
};

TEST_F(RendererFrameTest, DrawsTheScreenBackgroundControlsAndTextAndRoutesAClick) {
  auto screen = std::make_shared<KVScreen>("plain");
  screen->backgroundColor = KVColor::rgb(0x20 / 255.0f, 0x40 / 255.0f, 0x80 / 255.0f, 1);
  int taps = 0;
  KVControl button;
  button.id = "go";
  button.kind = KVControlKind::Button;
  button.frame = {100, 100, 200, 60};
  // The title ends in é as UTF-8 bytes, so text beyond ASCII goes through the drawing as well.
  button.title = "GO \xC3\xA9";
  button.fontSize = 20;
  button.align = KVTextAlign::Centre;
  button.background = KVColor::rgb(1, 1, 0, 1);
  button.textColor = KVColor::rgb(0, 0, 0, 1);
  button.onTap = [&] { ++taps; };
  screen->addControl(button);
  KVPresenter::shared().setRoot(screen);

  window->drawFrame(KVPresenter::shared(), 1 / 60.0);
  auto frame = window->readFrame();
  EXPECT_TRUE(near(at(frame, 480, 10, 10), 0x20, 0x40, 0x80));
  EXPECT_TRUE(near(at(frame, 470, 10, 310), 0x20, 0x40, 0x80));
  // Five pixels in from the button's corner, away from the centred title, so the plain fill shows.
  EXPECT_TRUE(near(at(frame, 480, 105, 105), 255, 255, 0));
  // The title drew dark pixels inside the button.
  int dark = 0;
  for (int y = 100; y < 160; ++y)
    for (int x = 100; x < 300; ++x) {
      // The loop keeps to the button's frame, since the screen's background (red 32, green 64)
      // would count as dark too; the yellow fill has 255 in both.
      Pixel p = at(frame, 480, x, y);
      if (p.r < 128 && p.g < 128) ++dark;
    }
  EXPECT_GT(dark, 40);

  window->queueClick(200, 130);
  // The click needs three frames; the two further ones would show a tap counted twice.
  for (int i = 0; i < 5; ++i) window->drawFrame(KVPresenter::shared(), 1 / 60.0);
  EXPECT_EQ(taps, 1);
}

TEST_F(RendererFrameTest, TheProgressOverlayDimsTheScreenAndTakesNoClick) {
  auto screen = std::make_shared<KVScreen>("busy");
  screen->backgroundColor = KVColor::rgb(1, 1, 1, 1);
  int taps = 0;
  KVControl button;
  button.id = "go";
  button.kind = KVControlKind::Button;
  // Covers the whole window, so the click at (40, 40) would reach it if the overlay let it
  // through.
  button.frame = {0, 0, 480, 320};
  button.onTap = [&] { ++taps; };
  screen->addControl(button);
  KVPresenter::shared().setRoot(screen);
  screen->progress().show("Checking in");
  window->queueClick(40, 40);
  for (int i = 0; i < 5; ++i) window->drawFrame(KVPresenter::shared(), 1 / 60.0);
  auto frame = window->readFrame();
  // White's 255 dimmed by about half.
  EXPECT_TRUE(near(at(frame, 480, 10, 10), 127, 127, 127));
  EXPECT_EQ(taps, 0);
}

}  // namespace
}  // namespace kv
