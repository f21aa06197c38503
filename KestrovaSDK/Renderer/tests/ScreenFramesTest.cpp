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
#include "UI/KVBannerCenter.h"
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

  // The pixels of one colour (within 2 a channel) in a frame.
  struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
    bool inside(int l, int t, int r, int b) const { return !empty() && x0 >= l && y0 >= t && x1 < r && y1 < b; }
    bool meets(const Box& o) const { return !empty() && !o.empty() && x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
  };
  static Box boxOf(const std::vector<uint8_t>& f, const KVColor& colour, int l = 0, int t = 0, int r = 960,
                   int b = 640) {
    KVRgba c = rgbaOf(colour);
    Box box;
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x)
        if (near(at(f, x, y), int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255)))) {
          box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
          box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
        }
    return box;
  }
  // The left and right ends of each line of dark text in a rectangle.
  static std::vector<std::pair<int, int>> darkLines(const std::vector<uint8_t>& f, int x0, int y0, int x1, int y1) {
    std::vector<std::pair<int, int>> lines;
    bool inLine = false;
    for (int y = y0; y < y1; ++y) {
      int left = 1 << 30, right = -1;
      for (int x = x0; x < x1; ++x) {
        auto p = at(f, x, y);
        if (p[0] + p[1] + p[2] < 330) left = std::min(left, x), right = std::max(right, x);
      }
      if (right < 0) {
        inLine = false;
        continue;
      }
      if (!inLine) lines.push_back({left, right});
      inLine = true;
      lines.back().first = std::min(lines.back().first, left);
      lines.back().second = std::max(lines.back().second, right);
    }
    return lines;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) window->drawFrame(KVPresenter::shared(), 0.0);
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

TEST_F(ScreenFrames, TheLoginPageCentresItsMessageAndTypedTextAndClearsAFieldWhileEditing) {
  auto login = std::make_shared<KVLoginViewController>();
  auto frame = draw(login);
  // The two lines of the message (the label lies at 237,20 486x62 in the window).
  auto lines = darkLines(frame, 237, 20, 723, 82);
  ASSERT_EQ(lines.size(), 2u);
  for (auto [left, right] : lines) EXPECT_NEAR((left + right) / 2.0, 480, 3) << left << ".." << right;
  EXPECT_GT(lines[0].second - lines[0].first, lines[1].second - lines[1].first + 100);

  // Typed into the e-mail field (237,182 486x40): the text is centred, and the
  // clear button shows at the field's right end.
  window->queueClick(480, 202);
  frames(4);
  window->queueText("abc@x.io");
  frames(3);
  frame = window->readFrame();
  ASSERT_EQ(login->control("emailField")->text, "abc@x.io");
  lines = darkLines(frame, 238, 184, 690, 220);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR((lines[0].first + lines[0].second) / 2.0, 480, 4) << lines[0].first << ".." << lines[0].second;
  const KVColor placeholder = KVThemeManager::sharedTheme().themedColor("textFieldPlaceholderColor");
  // The clear button: a disc of the placeholder's colour, about 18 points wide.
  Box clear = boxOf(frame, placeholder, 693, 183, 723, 221);
  EXPECT_GE(clear.x1 - clear.x0, 12);
  EXPECT_GE(clear.y1 - clear.y0, 12);

  window->queueClick(708, 202);
  frames(4);
  EXPECT_EQ(login->control("emailField")->text, "");
  EXPECT_TRUE(boxOf(window->readFrame(), placeholder, 693, 183, 723, 221).empty());
  // The field keeps the keyboard.
  window->queueText("z@x.io");
  frames(3);
  EXPECT_EQ(login->control("emailField")->text, "z@x.io");
}

TEST_F(ScreenFrames, BannersOfTwoScreensShowInsideTheirScreensNoneOverAnother) {
  auto container = std::make_shared<KVViewController>();
  draw(container);
  KVBannerCenter& banners = KVPresenter::shared().banners();
  banners.show(*container, KVBannerKind::Message, "Successully Logged in");
  banners.show(*container->mainViewController, KVBannerKind::Success, "2 features synced for player@quarvl.test",
               "Every feature you earned is yours on this device now, and the host has heard of them all");
  {
    // A screen that has gone: its banner shows on the host.
    auto gone = std::make_shared<KVScreen>("Gone");
    banners.show(*gone, KVBannerKind::Error, "Could not show promotion", "not found");
  }
  frames(1);
  auto frame = window->readFrame();
  Box message = boxOf(frame, bannerBackground(KVBannerKind::Message));
  Box success = boxOf(frame, bannerBackground(KVBannerKind::Success));
  Box error = boxOf(frame, bannerBackground(KVBannerKind::Error));
  // The form sheet lies at 210,10 540x620; its close button at 220,590 30x30.
  EXPECT_TRUE(message.inside(210, 10, 750, 590));
  EXPECT_TRUE(success.inside(210, 10, 750, 590));
  EXPECT_TRUE(error.inside(0, 0, 960, 640));
  EXPECT_TRUE(error.x0 < 210 && error.x1 > 750);
  EXPECT_FALSE(message.meets(success));
  EXPECT_FALSE(message.meets(error));
  EXPECT_FALSE(success.meets(error));
  // The long subtitle wraps inside its banner: two lines of white text.
  EXPECT_GT(success.y1 - success.y0, 60);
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
