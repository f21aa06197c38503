// Every text the client's screens draw, in both shipped themes, reaches a WCAG
// contrast of 4.5:1 on what lies beneath it: the screen's background, the
// backgrounds of the controls under it at their alpha, and every pixel of a
// picture under it (the promotion screen's picture, with its own alpha). The
// texts and what lies beneath them are read from the screens themselves, so a
// control added later is checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Model/KVPromo.h"
#include "Model/KVUser.h"
#include "Platform/KVTestPlatform.h"
#include "UI/KVBannerCenter.h"
#include "UI/KVImage.h"
#include "UI/KVLoginViewController.h"
#include "UI/KVPromoViewController.h"
#include "UI/KVThemeManager.h"
#include "UI/KVViewController.h"

namespace kv {
namespace {

// A colour without alpha, for results that are already blended. The ordering lets a std::set drop
// duplicates, which keeps the number of backdrops small when a picture repeats its colours.
struct Rgb {
  double r, g, b;
  bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

// Leaves the alpha out; beneath reads it separately when it blends a background.
Rgb rgbOf(const KVColor& colour) {
  KVRgba c = rgbaOf(colour);
  return {c.r, c.g, c.b};
}

// Ordinary source-over blending on an opaque backdrop. White at alpha 0.4 over black gives 0.4 in
// each channel.
Rgb over(const Rgb& top, double alpha, const Rgb& beneath) {
  return {top.r * alpha + beneath.r * (1 - alpha), top.g * alpha + beneath.g * (1 - alpha),
          top.b * alpha + beneath.b * (1 - alpha)};
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
// weights add up to 1, so black gives 0 and white gives 1.
double luminance(const Rgb& c) {
  auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The lighter colour goes on top, so the order of the arguments does not matter. Black and white
// give 1.05 / 0.05 = 21, two equal colours give 1.
double contrast(const Rgb& a, const Rgb& b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: 0 to 10 and 10
// to 20 are apart.
bool overlaps(const KVRect& a, const KVRect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// What lies beneath a control's text: every colour it can be drawn over.
std::set<Rgb> beneath(const KVScreen& screen, const KVControl& text) {
  // Starts from the screen's background, black when none is set, and works upwards. It is a set
  // because a picture can put many different colours behind one text.
  std::set<Rgb> colours{rgbOf(screen.backgroundColor.value_or(blackColor()))};
  const KVRect area = screen.absoluteFrame(text.id);
  // Relies on controls() listing the lower controls first: each one repaints the colours gathered
  // so far, up to the text's own control.
  for (const KVControl* c : screen.controls()) {
    if (!screen.isShown(c->id) || !overlaps(screen.absoluteFrame(c->id), area)) continue;
    std::set<Rgb> next;
    // The colour's alpha and the control's alpha multiply, so an opaque background on a control at
    // alpha 0.4 lets 0.6 of what is beneath through.
    if (c->background)
      for (const Rgb& b : colours) next.insert(over(rgbOf(*c->background), rgbaOf(*c->background).a * c->alpha, b));
    else
      next = colours;
    if (c->kind == KVControlKind::Slideshow && !c->image.empty()) {
      auto picture = KVImage::named(c->image);
      EXPECT_NE(picture, nullptr) << c->image;
      if (!picture) continue;
      // Reads each RGBA pixel as one 32-bit value so that equal pixels collapse. The bytes are
      // taken back in memory order below, so the machine's byte order makes no difference.
      std::set<uint32_t> pixels(reinterpret_cast<const uint32_t*>(picture->rgba.data()),
                                reinterpret_cast<const uint32_t*>(picture->rgba.data() + picture->rgba.size()));
      std::set<Rgb> pictured;
      for (uint32_t p : pixels) {
        const uint8_t* v = reinterpret_cast<const uint8_t*>(&p);
        for (const Rgb& b : next) pictured.insert(over({v[0] / 255.0, v[1] / 255.0, v[2] / 255.0}, v[3] / 255.0, b));
      }
      next = pictured;
    }
    colours = next;
    // Stops only after the text's own background has been blended in, since the text is drawn on
    // it. Controls further on lie above the text and do not count.
    if (c == &text) break;
  }
  return colours;
}

// The lowest contrast of every text of a screen, with its name.
void expectReadable(const KVScreen& screen, const std::string& where) {
  auto check = [&](const std::string& what, const std::optional<KVColor>& colour, const std::set<Rgb>& under) {
    // Starts above the highest possible ratio of 21, so the first backdrop always replaces it. A
    // text without a colour counts as black.
    double worst = 100;
    for (const Rgb& b : under) worst = std::min(worst, contrast(rgbOf(colour.value_or(blackColor())), b));
    EXPECT_GE(worst, 4.5) << where << ": " << what;
  };
  if (!screen.title.empty())
    check("the title", screen.titleColor, {rgbOf(screen.backgroundColor.value_or(blackColor()))});
  for (const KVControl* c : screen.controls()) {
    if (!screen.isShown(c->id)) continue;
    const std::string& shown = c->kind == KVControlKind::Button ? c->title : c->text;
    // A text field is checked even while empty, because what the user types will be drawn in this
    // colour; its placeholder has a colour of its own.
    if (!shown.empty() || c->kind == KVControlKind::TextField) check(c->id, c->textColor, beneath(screen, *c));
    if (c->kind == KVControlKind::TextField) check(c->id + " placeholder", c->placeholderColor, beneath(screen, *c));
  }
  for (const auto& child : screen.children()) expectReadable(*child, where + " " + child->name());
}

// Gives the screen the size of the form sheet, creates its controls and lays them out, in that
// order. Without it there would be no controls or frames for expectReadable to go by.
template <typename Screen>
std::shared_ptr<Screen> loaded(std::shared_ptr<Screen> screen) {
  screen->setFrame({0, 0, 540, 620});
  screen->loadViewIfNeeded();
  screen->layout();
  return screen;
}

TEST(ThemeContrast, EveryTextOfBothThemesIsReadableOnWhatItIsDrawnOver) {
  TestPlatform::get().setResourceDir(KV_SOURCE_DIR "/../content");
  for (const char* theme : {"PolarTheme", "NightTheme"}) {
    SCOPED_TRACE(theme);
    KVThemeManager::initializeWithThemeName(theme);
    // Without styles the themed colours are all black, and the many contrast failures that follow
    // would hide the cause.
    ASSERT_TRUE(KVThemeManager::sharedTheme().styles().has_value());

    auto login = loaded(std::make_shared<KVLoginViewController>());
    expectReadable(*login, "login form");
    // The same screen changes its form, so the texts of the second form need a pass of their own.
    login->toggleLoginSignup();
    expectReadable(*login, "sign-up form");

    expectReadable(*loaded(std::make_shared<KVViewController>()), "account, logged out");
    KVUser::makeCurrent({{"email", "e@x.io"}, {"access_token", "T"}, {"email_verified", true}})->save();
    expectReadable(*loaded(std::make_shared<KVViewController>()), "account, logged in");

    // Has no image_url, so the theme's own picture lies behind the texts. The uses left and the
    // distant end date are there to bring up the usage and expiry labels.
    auto promo = std::make_shared<KVPromoViewController>(KVPromo::initWithAttributes(
        {{"token", "T1"}, {"header", "Spring sale"}, {"description", "Two for one"}, {"usage_left", 3},
         {"ends_at", "2099/01/31 23:59:59Z"}}));
    promo->popup = true;
    loaded(promo);
    // expectReadable passes over hidden controls, so a label that failed to appear would otherwise
    // go unchecked without a failure.
    for (const char* label : {"promoTitleLabel", "promoDescriptionLabel", "showButton", "expiryLabel", "usageLabel",
                              "joinButton"})
      EXPECT_TRUE(promo->isShown(label)) << label;
    expectReadable(*promo, "promotion");
  }
  // The banners' own colours.
  for (KVBannerKind kind : {KVBannerKind::Message, KVBannerKind::Warning, KVBannerKind::Error, KVBannerKind::Success})
    EXPECT_GE(contrast(rgbOf(bannerTextColor()), rgbOf(bannerBackground(kind))), 4.5) << bannerKindName(kind);
}

}  // namespace
}  // namespace kv
