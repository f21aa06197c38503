// The small pieces under the screens: colours, text lengths, banners, animations.
#include <gtest/gtest.h>

#include "UI/KVAnimation.h"
#include "UI/KVBannerCenter.h"
#include "UI/KVHexColor.h"
#include "UI/KVTextUnits.h"

namespace kv {
namespace {

// Tests the helpers the screens rely on, each on its own and without a platform or a service. Time
// is not waited for: the banner centre is moved on by advance, and the animation runs are asked
// for their value at a given second, so the results are exact and repeatable.
TEST(HexColor, ReadsThreeAndSixDigitsWithOrWithoutHashAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<KVColor> colour;
  };
  // The short form doubles each digit, so "abc" stands for aa, bb and cc; the first is 170 / 255,
  // about 0.667.
  const KVColor abc = KVColor::rgb(0xaa / 255.0f, 0xbb / 255.0f, 0xcc / 255.0f, 1);
  const Case cases[] = {
      {"#abc", abc},          {"abc", abc},        {"#aabbcc", abc},  {"aabbcc", abc},
      {"#AABBCC", abc},       {"#000", KVColor::rgb(0, 0, 0, 1)}, {"#12", std::nullopt},
      {"#1234", std::nullopt}, {"#abcdeg", std::nullopt}, {"", std::nullopt}, {"#", std::nullopt},
      {"#aabbccdd", std::nullopt}, {" #abc", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseHexColor(c.text), c.colour);
  }
  // The second argument sets the opacity, which the text itself cannot carry.
  EXPECT_EQ(rgbaOf(*parseHexColor("#abc", 0.5f)).a, 0.5f);
}

TEST(TextUnits, CountsUtf16Units) {
  EXPECT_EQ(utf16Length(""), 0u);
  EXPECT_EQ(utf16Length("abcdef"), 6u);
  EXPECT_EQ(utf16Length("\xC3\xA4\xC3\xA4\xC3\xA4"), 3u);            // äää: 6 bytes
  EXPECT_EQ(utf16Length("\xE2\x82\xAC"), 1u);                        // €
  EXPECT_EQ(utf16Length("\xF0\x9F\x98\x80"), 2u);                    // an emoji: a surrogate pair
  EXPECT_EQ(utf16Length("a\xC3"), 2u);                               // a broken sequence counts per byte
}

TEST(BannerCenter, BannersGoWhenTheirTimeIsUpOrTheUserClosesThem) {
  KVBannerCenter banners;
  int pressed = 0;
  int a = banners.show("screen", KVBannerKind::Success, "Done", "", "Check", [&] { ++pressed; });
  int b = banners.show("screen", KVBannerKind::Error, "Error", "it failed");
  EXPECT_EQ(banners.showing().size(), 2u);
  EXPECT_GE(banners.showing()[0].duration, 1.5f);
  EXPECT_LE(banners.showing()[1].duration, 5.0f);

  // Pressing the button also takes the banner down: once b is dismissed too, nothing is showing.
  EXPECT_TRUE(banners.pressButton(a));
  EXPECT_EQ(pressed, 1);
  EXPECT_FALSE(banners.pressButton(b));  // no button
  EXPECT_TRUE(banners.dismiss(b));
  EXPECT_TRUE(banners.showing().empty());

  banners.show("screen", KVBannerKind::Message, "m");
  // One second is less than the shortest duration of 1.5, and the six seconds reached by the next
  // step exceed the longest of 5.
  banners.advance(1.0f);
  EXPECT_EQ(banners.showing().size(), 1u);
  banners.advance(5.0f);
  EXPECT_TRUE(banners.showing().empty());
  // The history keeps banners that are gone: a, b and the message make 3.
  ASSERT_EQ(banners.history().size(), 3u);
  EXPECT_EQ(banners.history()[0].buttonTitle, "Check");
}

TEST(Animation, TimingsOfTheFadeAndTheShake) {
  KVFadeBounceRun fade;
  fade.spec.fadeDelay = 0.5;
  fade.spec.fadeDuration = 0.25;
  EXPECT_EQ(fade.fade(0.4), 0.0f);
  // Half-way through the fade: (0.625 - 0.5) / 0.25 = 0.5.
  EXPECT_FLOAT_EQ(fade.fade(0.625), 0.5f);
  EXPECT_EQ(fade.fade(0.8), 1.0f);
  EXPECT_FLOAT_EQ(fade.scale(0), 0.5f);
  // The scale overshoots to 1.2 before it settles at 1.
  EXPECT_FLOAT_EQ(fade.scale(0.2), 1.2f);
  EXPECT_FLOAT_EQ(fade.scale(0.6), 1.0f);

  KVShakeRun shake;
  EXPECT_DOUBLE_EQ(shake.totalTime(), 0.28);
  // One leg lasts 0.07 seconds and moves 10 points, from -5 to 5 and then back. The total of 0.28
  // is four such legs.
  EXPECT_NEAR(shake.offset(0.0001), -5.0f + 10.0f * 0.0001f / 0.07f, 1e-4);
  EXPECT_NEAR(shake.offset(0.07), 5.0f, 1e-4);
  EXPECT_NEAR(shake.offset(0.14), -5.0f, 1e-4);
  // Past the end the view is back in its place.
  EXPECT_EQ(shake.offset(0.3), 0.0f);
}

}  // namespace
}  // namespace kv
