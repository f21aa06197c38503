// The entry class: the session start with the host's configuration file, the theme
// and social-login mode it picks, the observer it keeps, device tokens and the
// feature questions.
#include "UI/Kestrova.h"

#include <fstream>

#include "Model/KVFacebookService.h"
#include "Model/KVFeature.h"
#include "UI/KVThemeManager.h"
#include "UiFixture.h"
#include "support/KvTempDir.h"

namespace kvtest {
namespace {

using kv::Kestrova;

// Tests the entry class through its public calls and looks at their effects on the shared theme
// manager, the notification centre, the log and the requests that reach the test service. What a
// session start picks up depends on the platform's resource folder and the options passed, so a
// test sets those up beforehand. Theme manager, client and social-login service are shared
// objects, so state carries over from one start to the next within a test.
class Entry : public UiFixture {};

TEST_F(Entry, TheConfigurationFileReplacesKeySecretAndTheme) {
  TempDir dir;
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the session start reads it.
  std::ofstream(dir.file("kestrova.plist")) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                               "<key>api_key</key><string>K2</string>"
                                               "<key>api_secret</key><string>S2</string>"
                                               "<key>DisplayTheme</key><string>PolarTheme</string></dict></plist>";
  platform->setResourceDir(dir.path());
  // The service now checks signatures against S2. A valid signature below therefore proves that
  // the file's secret was used and not the S1 passed in code.
  service.setSecret("S2");
  service.route("PUT", "devices/register_token/*", {200, "application/json", R"({"registered":true})"});
  // All three values given here lose to the file: the key A, the secret S1 and the NightTheme
  // option.
  Kestrova::startSessionWithAPIKey("A", "S1", {{"DisplayTheme", "NightTheme"}});
  EXPECT_TRUE(platform->log().contains("[Kestrova] Using external config"));
  EXPECT_EQ(kv::KVThemeManager::sharedTheme().themeName(), "PolarTheme");
  bool done = false;
  Kestrova::sharedClient().registerAPNSDeviceToken("<ab>", [&] { done = true; }, nullptr);
  ASSERT_TRUE(waitFor([&] { return done; }));
  EXPECT_EQ(service.lastRequest().bodyParams.at("api_key"), "K2");
  EXPECT_TRUE(service.lastRequest().signatureValid);
}

TEST_F(Entry, ThemeNameChoosesPolarOnlyForItsExactName) {
  kv::KVThemeManager::initializeWithThemeName("PolarTheme");
  // The expected colours are read from the themes themselves, so the test does not depend on their
  // actual values.
  const kv::KVColor polar = kv::KVThemeManager::sharedTheme().themedColor("backgroundColor");
  kv::KVThemeManager::initializeWithThemeName("NightTheme");
  const kv::KVColor night = kv::KVThemeManager::sharedTheme().themedColor("backgroundColor");
  struct Case {
    const char* name;  // null: no theme given
    kv::KVColor colour;
  };
  // The comparison is case-sensitive: "polartheme" gets the night theme like any other unknown
  // name. With no name at all no theme is loaded, and the colour falls back to black.
  const Case cases[] = {{"PolarTheme", polar}, {"NightTheme", night}, {"polartheme", night}, {"other", night},
                        {nullptr, kv::blackColor()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "none");
    kv::TestPlatform::installFresh();
    setUpClient();
    // The theme manager outlives the fresh platform. Without this reset the case with no theme
    // would still see the colours of the case before it.
    kv::KVThemeManager::sharedTheme().setStyles(std::nullopt);
    Kestrova::startSessionWithAPIKey("K", SECRET, c.name ? kv::Json{{"DisplayTheme", c.name}} : kv::Json::object());
    EXPECT_TRUE(kv::KVThemeManager::sharedTheme().themedColor("backgroundColor") == c.colour);
  }
}

TEST_F(Entry, TheSocialLoginModeAndOneObserverHoweverOftenTheSessionStarts) {
  Kestrova::startSessionWithAPIKey("K", SECRET, {{"UseFacebookSDK", true}});
  // With the option on there is no app key; turning it off in the next start provides one.
  EXPECT_FALSE(kv::KVFacebookService::sharedInstance()->appKey().has_value());
  Kestrova::startSessionWithAPIKey("K", SECRET, {{"UseFacebookSDK", false}});
  ASSERT_TRUE(kv::KVFacebookService::sharedInstance()->appKey().has_value());
  EXPECT_EQ(kv::KVFacebookService::sharedInstance()->appKey()->size(), 15u);
  // The session was started twice above, yet one observer is registered. A second would handle
  // each dismissal twice.
  EXPECT_EQ(platform->notificationCenter().observerCount(Kestrova::PROMO_DISMISSED), 1u);
  Kestrova::sharedClient().setShowPromoInProgress(true);
  platform->notificationCenter().post(Kestrova::PROMO_DISMISSED, "T1");
  EXPECT_FALSE(Kestrova::sharedClient().showPromoInProgress());
}

TEST_F(Entry, DeviceTokensInBothFormsAndTheFailureCallback) {
  std::vector<uint8_t> bytes;
  std::string hex;
  for (int i = 0; i < 32; ++i) {
    bytes.push_back(static_cast<uint8_t>(i));
    // Two hex digits and the terminating zero.
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", i);
    hex += pair;
  }
  int successes = 0;
  std::vector<std::string> failures;
  auto ok = [&] { ++successes; };
  auto failed = [&](const kv::Error& e) { failures.push_back(e.description); };
  service.route("PUT", "devices/register_token/*", {200, "application/json", R"({"registered":true})"});
  Kestrova& client = Kestrova::sharedClient();
  client.registerAPNSDeviceToken(bytes, ok, failed);
  ASSERT_TRUE(waitFor([&] { return successes == 1; }));
  RecordedRequest sent = service.lastRequest();
  EXPECT_EQ(sent.method, "PUT");
  EXPECT_EQ(sent.path, "devices/register_token/" + hex);
  EXPECT_EQ(sent.bodyParams.at("token"), hex);
  EXPECT_EQ(sent.query, "");

  client.registerAPNSDeviceToken("<ab cd ef 01>", ok, failed);
  ASSERT_TRUE(waitFor([&] { return successes == 2; }));
  // The text form loses its brackets and spaces and is put in upper case, while the byte form
  // above gives lower-case hex.
  EXPECT_EQ(service.lastRequest().path, "devices/register_token/ABCDEF01");
  EXPECT_EQ(Kestrova::tokenText(std::string("<<x y>>")), "XY");
  // The log shows only the ends of a token.
  EXPECT_FALSE(platform->log().contains(hex));

  service.route("PUT", "devices/register_token/*", {422, "application/json", R"({"error":"bad token"})"});
  client.registerAPNSDeviceToken("<ab>", ok, failed);
  client.registerAPNSDeviceToken("<ab>", nullptr, nullptr);
  // Four hits are the two successes and the two refusals. The call without callbacks counts as a
  // hit but adds no failure, so the wait covers both requests.
  ASSERT_TRUE(waitFor([&] { return failures.size() == 1 && service.totalHits() == 4; }));
  settle();
  EXPECT_EQ(failures, (std::vector<std::string>{"bad token"}));
  EXPECT_EQ(successes, 2);
  EXPECT_TRUE(platform->log().contains("[Kestrova] Failed to register device token: bad token"));
}

TEST_F(Entry, FeatureQuestionsReadTheStoredFeatures) {
  kv::KVFeature::initWithAttributes({{"unique_id", "F1"}, {"earned", true}, {"max_usage", 5}, {"usage_count", 2}})
      ->store();
  Kestrova& client = Kestrova::sharedClient();
  EXPECT_TRUE(client.isFeatureUnlocked("F1"));
  // What is left is the maximum less the use so far: 5 - 2 = 3. An unknown feature such as F2
  // counts as locked, with 0 left.
  EXPECT_EQ(client.featureUsageLeft("F1"), 3);
  EXPECT_FALSE(client.isFeatureUnlocked("F2"));
  EXPECT_EQ(client.featureUsageLeft("F2"), 0);
}

}  // namespace
}  // namespace kvtest
