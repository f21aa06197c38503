// One real frame of each of the client's screens, themed with the polar theme of
// the repository's content: the screen's background where the layout leaves it
// bare, the dimmed host around the form sheet, and something drawn on top.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "Model/KVPromo.h"
#include "Platform/KVTestPlatform.h"
#include "Renderer/KVRendererWindow.h"
#include "UI/KVLoginViewController.h"
#include "UI/KVPresenter.h"
#include "UI/KVPromoViewController.h"
#include "UI/KVThemeManager.h"
#include "UI/KVViewController.h"

namespace kv {
namespace {

class ScreenFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TestPlatform::get().setResourceDir(KV_SOURCE_DIR "/../content");
    KVThemeManager::initializeWithThemeName("PolarTheme");
    std::string error;
    window = KVRendererWindow::open({960, 640, "frames"}, &error);
    ASSERT_TRUE(window) << error;
    host = std::make_shared<KVScreen>("HostScreen");
    host->backgroundColor = KVColor::rgb(1, 1, 1, 1);
    KVPresenter::shared().setRoot(host);
  }
  void TearDown() override { window.reset(); }

  // Presents the screen as a form sheet and draws a frame after the fades are done.
  std::vector<uint8_t> draw(std::shared_ptr<KVScreen> screen) {
    KVPresentation how;
    how.style = KVPresentationStyle::FormSheet;
    EXPECT_TRUE(host->present(screen, how, false));
    for (int i = 0; i < 3; ++i) window->drawFrame(KVPresenter::shared(), 1.0);
    return window->readFrame();
  }
  static std::array<int, 3> at(const std::vector<uint8_t>& f, int x, int y) {
    size_t i = (static_cast<size_t>(y) * 960 + static_cast<size_t>(x)) * 4;
    return {f[i], f[i + 1], f[i + 2]};
  }
  static bool near(std::array<int, 3> p, int r, int g, int b) {
    return std::abs(p[0] - r) <= 3 && std::abs(p[1] - g) <= 3 && std::abs(p[2] - b) <= 3;
  }
  static size_t coloursIn(const std::vector<uint8_t>& f, int x0, int y0, int x1, int y1) {
    std::set<uint32_t> seen;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) {
        auto p = at(f, x, y);
        seen.insert(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
      }
    return seen.size();
  }

  std::unique_ptr<KVRendererWindow> window;
  std::shared_ptr<KVScreen> host;
};

// The polar theme's "backgroundColor" is #EAF3FA; the host's white dims to 60 %.
TEST_F(ScreenFrames, LoginScreen) {
  auto frame = draw(std::make_shared<KVLoginViewController>());
  EXPECT_TRUE(near(at(frame, 215, 410), 0xEA, 0xF3, 0xFA));
  EXPECT_TRUE(near(at(frame, 100, 300), 153, 153, 153));
  // The social button, the fields and their texts.
  EXPECT_GT(coloursIn(frame, 237, 100, 723, 330), 8u);
}

TEST_F(ScreenFrames, AccountScreenInItsContainer) {
  auto frame = draw(std::make_shared<KVViewController>());
  EXPECT_TRUE(near(at(frame, 215, 410), 0xEA, 0xF3, 0xFA));
  // The check-in button (#1F6FAE) in the middle.
  EXPECT_TRUE(near(at(frame, 480 - 100, 320 + 40), 0x1F, 0x6F, 0xAE));
  EXPECT_GT(coloursIn(frame, 220, 20, 340, 50), 4u);  // the logo
}

TEST_F(ScreenFrames, PromotionScreen) {
  auto promo = KVPromo::initWithAttributes(
      {{"token", "T1"}, {"header", "Spring sale \xC3\xA9t\xC3\xA9"}, {"description", "Two for one"}, {"usage_left", 3}});
  auto screen = std::make_shared<KVPromoViewController>(promo);
  screen->popup = true;
  auto frame = draw(screen);
  // The theme's picture fills the sheet; the header bar darkens its top.
  EXPECT_GT(coloursIn(frame, 212, 100, 748, 600), 20u);
  EXPECT_FALSE(near(at(frame, 215, 50), at(frame, 215, 150)[0], at(frame, 215, 150)[1], at(frame, 215, 150)[2]));
  // The action button's themed orange (#C2410C) at the lower right.
  EXPECT_TRUE(near(at(frame, 750 - 20, 630 - 25), 0xC2, 0x41, 0x0C));
}

}  // namespace
}  // namespace kv
