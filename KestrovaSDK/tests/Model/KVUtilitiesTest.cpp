/*
 * Checks the stateless helpers with tables of inputs and expected results: time-left texts, query
 * strings, e-mail and URL checks, model names, Base64, path encoding, colours and random ranges.
 * Several helpers come in two layers: one takes the time or the raw random number as an argument
 * and can be tested exactly, the other reads it from the platform and is tested with the manual
 * clock or by range. The localizer is the exception to statelessness, as it stays set for later
 * calls until it is replaced.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Model/KVUtilities.h"
#include "Platform/KVTestPlatform.h"

namespace kv {
namespace {

constexpr std::int64_t kDay = 86400;

TEST(KVUtilities, TimeLeftFollowsTheBoundariesOfItsTable) {
  // The steps do not fall on whole units. Minutes run up to 2700 seconds and 2701 is already "1
  // hour"; 5401 gives "2 hours", but 10799 is still 2. Days start at 23 hours (82800), and a day
  // and a half (129600) counts as 2. One second short of 14 days reads "2 weeks", and months begin
  // at 63 days (5443200).
  const struct {
    std::int64_t seconds;
    const char* text;
  } cases[] = {
      {-1, ""},          {0, ""},                {59, ""},
      {60, "1 min"},     {119, "1 min"},         {120, "2 mins"},
      {2700, "45 mins"}, {2701, "1 hour"},       {5400, "1 hour"},
      {5401, "2 hours"}, {10799, "2 hours"},     {10800, "3 hours"},
      {82799, "22 hours"}, {82800, "1 day"},     {129600, "2 days"},
      {259200, "3 days"}, {604799, "6 days"},    {604800, "1 week"},
      {1209599, "2 weeks"}, {1209600, "2 weeks"}, {5443199, "8 weeks"},
      {5443200, "2 months"}, {90 * kDay, "3 months"}, {49248000, "1 year"},
      {63072000, "2 years"}, {800 * kDay, "2 years"},
  };
  for (const auto& c : cases) EXPECT_EQ(KVUtilities::humanIntervalForSeconds(c.seconds), c.text) << c.seconds;
}

TEST(KVUtilities, TimeLeftTruncatesTheIntervalAndTakesAMissingDateAsNow) {
  const KVDate now = 1'800'000'000.0;
  EXPECT_EQ(KVUtilities::humanIntervalBetween(now + 59.9, now), "");
  // The fraction is cut off: 2700.9 becomes 2700 and stays "45 mins", where rounding up to 2701
  // would give "1 hour".
  EXPECT_EQ(KVUtilities::humanIntervalBetween(now + 2700.9, now), "45 mins");
  EXPECT_EQ(KVUtilities::humanIntervalBetween(now - 3 * kDay, now), "");
  EXPECT_EQ(KVUtilities::humanIntervalBetween(std::nullopt, now), "");
  // The difference is far beyond a 64-bit integer, and converting it directly would be undefined
  // behaviour. It must read like any other huge interval.
  EXPECT_EQ(KVUtilities::humanIntervalBetween(1e300, now), KVUtilities::humanIntervalForSeconds(INT64_MAX / 2));
}

TEST(KVUtilities, TimeLeftTextsPassThroughTheHostTableAsPlainText) {
  // The table is asked with the English pattern, before the number is filled in. Singular texts
  // such as "1 hour" are entries of their own without a placeholder.
  KVUtilities::setLocalizer([](const std::string& english) -> std::string {
    if (english == "%u mins") return "noch %u Minuten";
    if (english == "1 hour") return "1 Stunde";
    if (english == "%u days") return "%s%n %u";  // a hostile entry is text, not a printf format
    return english;
  });
  EXPECT_EQ(KVUtilities::humanIntervalForSeconds(2700), "noch 45 Minuten");
  EXPECT_EQ(KVUtilities::humanIntervalForSeconds(3600), "1 Stunde");
  // Only %u is replaced by the number; the other percent signs stay as they are.
  EXPECT_EQ(KVUtilities::humanIntervalForSeconds(4 * kDay), "%s%n 4");
  EXPECT_EQ(KVUtilities::humanIntervalForSeconds(82800), "1 day");
  // An empty function brings the English texts back, which the other time-left tests expect.
  KVUtilities::setLocalizer({});
  EXPECT_EQ(KVUtilities::humanIntervalForSeconds(2700), "45 mins");
}

TEST(KVUtilities, QueryStringsParseAsTheDeepLinksWriteThem) {
  using Pairs = std::map<std::string, std::string>;
  // The pairs may be split by a plain & or by its HTML form. A plus sign stays a plus, a second =
  // ends the value, and the last of two equal keys wins. A key without = is dropped, while "b="
  // keeps an empty value. A broken escape, or bytes that are not whole UTF-8 such as a lone %C3,
  // drops that pair alone, so ok=1 survives.
  const struct {
    const char* query;
    Pairs pairs;
  } cases[] = {
      {"kv_promo_id=42&amp;kv_ref=mail", {{"kv_promo_id", "42"}, {"kv_ref", "mail"}}},
      {"x=%20y", {{"x", " y"}}},
      {"p=a+b", {{"p", "a+b"}}},
      {"k=v=w", {{"k", "v"}}},
      {"a=1&a=2", {{"a", "2"}}},
      {"novalue&b=", {{"b", ""}}},
      {"sym=%E2%82%AC&t%20k=1", {{"sym", "\xE2\x82\xAC"}, {"t k", "1"}}},
      {"bad=%zz&cut=%4&half=%C3&ok=1", {{"ok", "1"}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(KVUtilities::parseQueryString(std::string(c.query)), c.pairs) << c.query;
  EXPECT_TRUE(KVUtilities::parseQueryString(std::nullopt).empty());
}

TEST(KVUtilities, EmailCheckMatchesTheWholeText) {
  // The last part of the domain must be letters only and limited in length: "uk" and "info" pass,
  // "c" is too short and "museum" too long. A trailing blank or a non-ASCII letter fails the whole
  // text.
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"jo@example.com", true},      {"j.o+tag_1%x@mail-1.example.co", true},
      {"a@b.co.uk", true},           {"a@b.info", true},
      {"a@b.museum", false},         {"a@localhost", false},
      {"a@b.c", false},              {"jo doe@example.com", false},
      {"@example.com", false},       {"jo@.com", false},
      {"jo@example.com ", false},    {"jo@ex@ample.com", false},
      {"jo@example.c0m", false},     {"", false},
      {"j\xC3\xB6@example.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(KVUtilities::isValidEmail(c.text), c.valid) << c.text;
  // At 400,001 characters, a matcher that recurses for each character could run out of stack; the
  // check must simply answer false.
  EXPECT_FALSE(KVUtilities::isValidEmail(std::string(200000, 'a') + "@" + std::string(200000, 'b')));
}

TEST(KVUtilities, ValidUrlKeepsHttpAndHttpsAndGivesBareAddressesHttps) {
  // A plain http address is kept and not raised to https. Only text without either scheme gets the
  // prefix, so an empty text becomes the prefix alone.
  EXPECT_EQ(KVUtilities::validUrl("http://h.example/p"), "http://h.example/p");
  EXPECT_EQ(KVUtilities::validUrl("https://h.example/promos"), "https://h.example/promos");
  EXPECT_EQ(KVUtilities::validUrl("h.example/promos"), "https://h.example/promos");
  EXPECT_EQ(KVUtilities::validUrl(""), "https://");
}

TEST(KVUtilities, ModelNamesComeFromTheMachineTable) {
  // Two machine codes may share one name, as iPad2,1 and iPad2,4 do. An unknown code is returned
  // unchanged.
  const struct {
    const char* machine;
    const char* name;
  } cases[] = {
      {"iPhone1,1", "iPhone 1G"},   {"iPhone5,2", "iPhone 5 (GSM+CDMA)"}, {"iPod5,1", "iPod Touch 5G"},
      {"iPad2,1", "iPad 2 (WiFi)"}, {"iPad2,4", "iPad 2 (WiFi)"},         {"iPad3,6", "iPad 4 (GSM+CDMA)"},
      {"i386", "Simulator"},        {"x86_64", "Simulator"},              {"aarch64", "aarch64"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(KVUtilities::modelName(c.machine), c.name) << c.machine;
}

TEST(KVUtilities, Base64IsStandardWithPadding) {
  // One byte left over gives two padding signs, two give one. The text starting with a zero byte
  // needs its explicit length, or it would end there. Sixty bytes become 80 characters in one
  // line, with no break at 76 as in MIME.
  const struct {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}, {std::string("\x00\xFF\xFE", 3), "AP/+"},
      {std::string(60, 'x'), "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4"},
  };
  for (const auto& c : cases) EXPECT_EQ(KVUtilities::base64EncodedStringFromData(c.bytes), c.text) << c.bytes;
}

TEST(KVUtilities, PathSegmentsAreEncodedSoServiceDataCannotBendThePath) {
  // Slash, question mark and hash are escaped, so a segment cannot start a new path part, query or
  // fragment. Dots are normally kept, but a segment that is just "." or ".." is escaped, as it
  // would otherwise mean a step in the path.
  const struct {
    const char* segment;
    const char* encoded;
  } cases[] = {
      {"AbC-1.2_~", "AbC-1.2_~"}, {"../users", "..%2Fusers"}, {"x?y#z", "x%3Fy%23z"},
      {"a b&c=d%", "a%20b%26c%3Dd%25"}, {"\xC3\xA9", "%C3%A9"}, {"..", "%2E%2E"}, {".", "%2E"},
  };
  for (const auto& c : cases) EXPECT_EQ(KVUtilities::percentEncodePathSegment(c.segment), c.encoded) << c.segment;
}

TEST(KVUtilities, ChangingAlphaSpreadsAGreyAndKeepsRgb) {
  EXPECT_EQ(KVUtilities::colorByChangingAlpha(KVColor::grey(0.25f, 1.0f), 0.5f), KVColor::rgb(0.25f, 0.25f, 0.25f, 0.5f));
  EXPECT_EQ(KVUtilities::colorByChangingAlpha(KVColor::rgb(0.1f, 0.2f, 0.3f, 1.0f), 0.0f),
            KVColor::rgb(0.1f, 0.2f, 0.3f, 0.0f));
  // A default colour counts as black here and still takes the new alpha.
  EXPECT_EQ(KVUtilities::colorByChangingAlpha(KVColor{}, 0.5f), KVColor::rgb(0.0f, 0.0f, 0.0f, 0.5f));

  const KVRgbaImage grey = KVUtilities::imageWithColor(KVColor::grey(0.5f, 1.0f));
  EXPECT_EQ(grey.width, 1);
  EXPECT_EQ(grey.height, 1);
  // The bytes are in red, green, blue, alpha order, and 0.5 * 255 = 127.5 rounds up to 128.
  EXPECT_EQ(grey.pixels, (std::vector<std::uint8_t>{128, 128, 128, 255}));
  // The blue value 2.0 is limited to 1.0 and gives 255; the alpha is 0.2 * 255 = 51.
  EXPECT_EQ(KVUtilities::imageWithColor(KVColor::rgb(1.0f, 0.0f, 2.0f, 0.2f)).pixels,
            (std::vector<std::uint8_t>{255, 0, 255, 51}));
}

TEST(KVUtilities, RandomFloatsStayInsideTheirRange) {
  EXPECT_FLOAT_EQ(KVUtilities::randomFloatFrom(0.1f, 1.0f, 0), 0.1f);
  // The raw number is scaled over 31 bits, so 1 << 30 lies halfway: 0.1 + 0.9 / 2 = 0.55.
  EXPECT_FLOAT_EQ(KVUtilities::randomFloatFrom(0.1f, 1.0f, 1u << 30), 0.55f);
  EXPECT_GT(KVUtilities::randomFloatFrom(2.0f, 4.0f, 0x7FFFFFFFu), 3.99f);
  EXPECT_LE(KVUtilities::randomFloatFrom(2.0f, 4.0f, 0x7FFFFFFFu), 4.0f);
  // The top bit adds nothing, so a full 32-bit number cannot push the result above the range.
  EXPECT_FLOAT_EQ(KVUtilities::randomFloatFrom(2.0f, 4.0f, 0xFFFFFFFFu), KVUtilities::randomFloatFrom(2.0f, 4.0f, 0x7FFFFFFFu));

  // The first raw number sets the duration and the second the delay, both between 0.1 and 1.0. The
  // scales are fixed and end at 1.0.
  const KVFadeBounce fade = KVUtilities::fadeBounceFrom(0, 1u << 30);
  EXPECT_FLOAT_EQ(fade.fadeDuration, 0.1f);
  EXPECT_FLOAT_EQ(fade.fadeDelay, 0.55f);
  EXPECT_EQ(fade.bounceScales, (std::vector<float>{0.5f, 1.2f, 0.9f, 1.0f}));
}

TEST(KVUtilities, PlatformDrivenHelpersReadTheClockAndTheRandomSource) {
  TestPlatform& platform = TestPlatform::get();
  platform.setResourceDir("/opt/host/resources");
  const KVDate now = platform.manualClock().now();
  // 7230 seconds are left at first; after the clock moves on by an hour, 3630 remain.
  EXPECT_EQ(KVUtilities::humanIntervalSinceDate(now + 2 * 3600 + 30), "2 hours");
  platform.manualClock().advance(3600);
  EXPECT_EQ(KVUtilities::humanIntervalSinceDate(now + 2 * 3600 + 30), "1 hour");
  EXPECT_EQ(KVUtilities::humanIntervalSinceDate(std::nullopt), "");

  // The drawn numbers are not known here, so only the limits can be checked.
  for (int i = 0; i < 100; ++i) {
    const float f = KVUtilities::randomFloatBetween(0.1f, 1.0f);
    ASSERT_GE(f, 0.1f);
    ASSERT_LE(f, 1.0f);
  }
  const KVFadeBounce fade = KVUtilities::fadeBounce();
  EXPECT_GE(fade.fadeDelay, 0.1f - 1e-6);
  EXPECT_LE(fade.fadeDuration, 1.0f + 1e-6);
  EXPECT_EQ(KVUtilities::frameworkBundle(), "/opt/host/resources/KestrovaSDK.bundle");
}

}  // namespace
}  // namespace kv
