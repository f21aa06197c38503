// Pop-up requests and deep links: the interval, the candidates, the seeded pick,
// the host already showing a screen, a deep link and a failed one, and the end of
// a shown pop-up.
#include <set>

#include "Model/KVFeature.h"
#include "Model/KVPromo.h"
#include "UI/KVPromoViewController.h"
#include "UiFixture.h"

namespace kvtest {
namespace {

using kv::Json;
using kv::Kestrova;

// A campaign that passes every pop-up rule as it stands: a pop-up, shown 0 times of 3, with no
// feature attached. An entry in changes replaces the default of the same key or adds a new key, so
// each test names only what it wants to differ.
Json promo(const std::string& token, Json changes = Json::object()) {
  Json p = {{"token", token}, {"header", "H " + token}, {"popup", true}, {"cross_promotion", false},
            {"max_popup", 3}, {"popup_count", 0},         {"usage_left", 0}};
  for (auto it = changes.begin(); it != changes.end(); ++it) p[it.key()] = it.value();
  return p;
}

// The interval is in hours, while the client's stored pop-up time and its log message count
// seconds.
std::string list(const std::vector<Json>& campaigns, double interval = 3) {
  return Json{{"config", {{"popup_interval", interval}, {"promos_url", "https://example.org/promos"}}},
              {"campaigns", campaigns}}
      .dump();
}

// request() asks the shared client for a pop-up and returns the promotion that the host then
// shows, or null. The other helpers prepare the stored state that the pop-up rules read.
class Popup : public UiFixture {
 protected:
  // A pop-up request on the host, run to its end.
  std::shared_ptr<kv::KVPromoViewController> request() {
    // Only lines added after this point are searched, so the outcome of an earlier request cannot
    // end the wait.
    size_t before = platform->log().lines().size();
    Kestrova::sharedClient().showPromoFromViewController(*host);
    // Each way a request can end leaves one of these four texts: a promotion shown, no candidate,
    // an interval not yet over, or an error. The result of the wait is not checked; the tests
    // judge by the returned screen.
    waitFor([&] {
      auto lines = platform->log().lines();
      for (size_t i = before; i < lines.size(); ++i)
        if (lines[i].find("Showing Promotion") != std::string::npos || lines[i].find("No promo") != std::string::npos ||
            lines[i].find("more seconds") != std::string::npos || lines[i].find("Error showing") != std::string::npos)
          return true;
      return false;
    });
    // Null when the host presents nothing, and also when it presents another kind of screen.
    return std::dynamic_pointer_cast<kv::KVPromoViewController>(host->presentedScreen());
  }
  // The time is set relative to the platform's clock, under the key from which the client takes
  // the last pop-up.
  void lastPopupAgo(double seconds) {
    platform->userDefaults().setValue(Kestrova::LAST_POPUP_TIME_KEY, platform->clock().now() - seconds);
  }
  void storeFeature(const std::string& id, int max, int used) {
    kv::KVFeature::initWithAttributes({{"unique_id", id}, {"max_usage", max}, {"usage_count", used}})->store();
  }
};

TEST_F(Popup, TheIntervalAndTheCandidateRules) {
  struct Case {
    const char* what;
    std::vector<Json> campaigns;
    double interval;
    double lastAgo;  // seconds since the last pop-up; 0: none stored
    // Null means that no promotion may appear; a null logLine means that the log is not checked.
    const char* shown;
    const char* logLine;
  };
  // In the second row three hours are 10800 seconds and 7200 have passed, so 3600 remain. A count
  // equal to the limit already blocks (3 of 3), and a feature blocks at 5 of 5 as well as at 6 of
  // 5. A maximum of 0 means no limit, so 9 uses do not block. A feature that is not stored does
  // not block either.
  const Case cases[] = {
      {"first pop-up whatever the interval", {promo("A")}, 3, 0, "A", "Time to show promo popup"},
      {"two hours of three", {promo("A")}, 3, 7200, nullptr, "3600.000000 more seconds to display the promo "},
      {"interval 0", {promo("A")}, 0, 1, "A", nullptr},
      {"not a pop-up", {promo("A", {{"popup", false}})}, 0, 0, nullptr, "No promo popup candidate to show"},
      {"limit reached", {promo("A", {{"popup_count", 3}})}, 0, 0, nullptr,
       "Skipping promo A: exceeded popup limit: 3 out of 3"},
      {"feature used up", {promo("A", {{"feature_unique_id", "used"}})}, 0, 0, nullptr,
       "Skipping promo A: feature already unlocked"},
      {"feature over-used", {promo("A", {{"feature_unique_id", "over"}})}, 0, 0, nullptr,
       "Skipping promo A: feature already unlocked"},
      {"feature unlimited", {promo("A", {{"feature_unique_id", "unlimited"}})}, 0, 0, "A", nullptr},
      {"feature not stored", {promo("A", {{"feature_unique_id", "unknown"}})}, 0, 0, "A", nullptr},
      {"feature with uses left", {promo("A", {{"feature_unique_id", "left"}})}, 0, 0, "A", nullptr},
      {"cross-promotion skips the feature test",
       {promo("A", {{"feature_unique_id", "used"}, {"cross_promotion", true}})}, 0, 0, "A", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row gets a new platform and client; otherwise the pop-up time, the counts and the log
    // lines of one row would decide the next.
    kv::TestPlatform::installFresh();
    setUpClient();
    // These come after the fresh install, and all four are stored for every row; a row picks one
    // by its feature_unique_id.
    storeFeature("used", 5, 5);
    storeFeature("over", 5, 6);
    storeFeature("unlimited", 0, 9);
    storeFeature("left", 5, 2);
    service.route("GET", "campaigns", {200, "application/json", list(c.campaigns, c.interval)});
    if (c.lastAgo > 0) lastPopupAgo(c.lastAgo);
    auto shown = request();
    if (c.shown) {
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->promo->token(), c.shown);
      EXPECT_TRUE(shown->popup);
      EXPECT_TRUE(Kestrova::sharedClient().showPromoInProgress());
      // Showing a pop-up starts the interval anew and, in the next check, raises the promotion's
      // count from 0 to 1.
      EXPECT_EQ(platform->userDefaults().doubleValue(Kestrova::LAST_POPUP_TIME_KEY), platform->clock().now());
      EXPECT_EQ(kv::KVPromo::cachedPromo(c.shown)->popupCount(), 1);
    } else {
      EXPECT_EQ(shown, nullptr);
      EXPECT_FALSE(Kestrova::sharedClient().showPromoInProgress());
    }
    if (c.logLine) {
      EXPECT_TRUE(platform->log().contains(c.logLine));
    }
    // A campaign that is no pop-up is passed over silently, while one stopped by a limit or a
    // feature gets a "Skipping promo A" line.
    if (std::string(c.what) == "not a pop-up") {
      for (const auto& line : platform->log().lines()) EXPECT_EQ(line.find("promo A"), std::string::npos) << line;
    }
  }
}

TEST_F(Popup, ASeededPickAmongSeveralInTokenOrder) {
  platform->setRandom(std::make_shared<kv::SeededRandom>(42));
  // A twin generator with the same seed predicts the draw. It matches only while the pick is the
  // first number taken from the platform's generator.
  kv::SeededRandom same(42);
  const uint32_t expected = same.nextU32() % 3;
  // The service lists C, A, B, but the index counts in token order, so 0 must give A, 1 B and 2 C.
  service.route("GET", "campaigns", {200, "application/json", list({promo("C"), promo("A"), promo("B")})});
  auto shown = request();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->promo->token(), std::string(1, static_cast<char>('A' + expected)));
  EXPECT_TRUE(platform->log().contains("Randomly picking promo " + std::to_string(expected) + " to show"));
}

TEST_F(Popup, NothingIsAskedWhileTheHostShowsAScreenAndTwoRequestsShowOnePromotion) {
  service.route("GET", "campaigns", {200, "application/json", list({promo("A"), promo("B")})});
  kv::KVPresentation sheet;
  sheet.style = kv::KVPresentationStyle::FormSheet;
  host->present(std::make_shared<kv::KVScreen>("Other"), sheet, false);
  Kestrova::sharedClient().showPromoFromViewController(*host);
  EXPECT_TRUE(platform->log().contains("Skipping popup promo: already in displayed"));
  EXPECT_FALSE(Kestrova::sharedClient().showPromoInProgress());
  // Settling first gives a wrongly sent request time to arrive before the hits are counted.
  settle();
  EXPECT_EQ(service.totalHits(), 0u);

  // The host must be free again, or the two requests below would be skipped as well.
  host->presentedScreen()->dismiss(false);
  Kestrova::sharedClient().showPromoFromViewController(*host);
  // This second call comes before the first has an answer, when the host still shows nothing. Both
  // therefore reach the service, and the doubling has to be prevented when the answers arrive.
  Kestrova::sharedClient().showPromoFromViewController(*host);
  ASSERT_TRUE(waitFor([&] { return service.totalHits() == 2; }));
  settle();
  auto shown = std::dynamic_pointer_cast<kv::KVPromoViewController>(host->presentedScreen());
  ASSERT_TRUE(shown);
  // The host and one promotion; a second promotion would make three.
  EXPECT_EQ(presenter().stack().size(), 2u);
  EXPECT_TRUE(Kestrova::sharedClient().showPromoInProgress());
  EXPECT_EQ(Kestrova::sharedClient().promoViewController(), shown);

  // Closing it ends the request.
  ASSERT_TRUE(shown->tap("closeButton"));
  EXPECT_EQ(delegate->calls.back(), "promoDidDismiss " + shown->promo->token());
  EXPECT_FALSE(Kestrova::sharedClient().showPromoInProgress());
}

TEST_F(Popup, ADeepLinkDismissesWhatIsShownThenShowsItsCampaignWhateverTheRules) {
  // This campaign is no pop-up and has used up its limit, and a pop-up was stored one second ago.
  // Each of these facts would stop an ordinary request.
  service.route("GET", "campaigns/42",
                {200, "application/json", Json{{"campaign", promo("T42", {{"popup", false}, {"popup_count", 3}})}}.dump()});
  lastPopupAgo(1);
  kv::KVPresentation sheet;
  sheet.style = kv::KVPresentationStyle::FormSheet;
  host->present(std::make_shared<kv::KVScreen>("Other"), sheet, false);
  EXPECT_TRUE(Kestrova::sharedClient().handleOpenURL("app://open?kv_promo_id=42&amp;kv_ref=news", host.get()));
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<kv::KVPromoViewController>(host->presentedScreen()) != nullptr; }));
  // The other screen went before the campaign was asked for.
  EXPECT_EQ(presenter().events()[1], "dismiss Other animated");
  RecordedRequest asked = service.lastRequest();
  EXPECT_EQ(asked.path, "campaigns/42");
  EXPECT_EQ(asked.queryParams.at("id"), "42");
  // The kv_ref of the link travels to the service as the parameter a.
  EXPECT_EQ(asked.queryParams.at("a"), "news");
  auto shown = std::dynamic_pointer_cast<kv::KVPromoViewController>(host->presentedScreen());
  // Showing a campaign by its link leaves the pop-up count at 3.
  EXPECT_EQ(shown->promo->popupCount(), 3);
  EXPECT_TRUE(shown->popup);
  // The id is used up once its campaign shows, so a later request does not show it again.
  EXPECT_FALSE(Kestrova::sharedClient().kv_promo_id().has_value());
  EXPECT_TRUE(platform->log().contains("[Kestrova] Showing promo: T42"));

  // An address without a campaign: false, and nothing waits.
  shown->dismiss(false);
  // With no host to show it on, the link is still accepted and its id is kept for a later request.
  EXPECT_TRUE(Kestrova::sharedClient().handleOpenURL("app://open?kv_promo_id=7", nullptr));
  EXPECT_EQ(Kestrova::sharedClient().kv_promo_id(), std::optional<std::string>("7"));
  // The refused address also drops the id 7 that was waiting.
  EXPECT_FALSE(Kestrova::sharedClient().handleOpenURL("app://open?foo=1", host.get()));
  EXPECT_FALSE(Kestrova::sharedClient().kv_promo_id().has_value());
}

TEST_F(Popup, ADeepLinkWhileAPopUpIsShownReplacesItAndTheRequestGoesOn) {
  service.route("GET", "campaigns", {200, "application/json", list({promo("A")})});
  service.route("GET", "campaigns/42", {200, "application/json", Json{{"campaign", promo("T42")}}.dump()});
  auto first = request();
  ASSERT_TRUE(first);
  int dismissed = 0;
  platform->notificationCenter().addObserver(this, Kestrova::PROMO_DISMISSED, [&](const kv::Notification&) { ++dismissed; });
  EXPECT_TRUE(Kestrova::sharedClient().handleOpenURL("app://open?kv_promo_id=42", host.get()));
  // No wait comes before this check: the old promotion must be dismissed by the time handleOpenURL
  // returns.
  EXPECT_EQ(dismissed, 1);
  // The token is compared too, because a promotion screen alone could be the old one.
  ASSERT_TRUE(waitFor([&] {
    auto shown = std::dynamic_pointer_cast<kv::KVPromoViewController>(host->presentedScreen());
    return shown && shown->promo->token() == "T42";
  }));
  // Dismissing the first promotion normally ends the request, but here the deep link has taken
  // over, so the flag must still be set.
  EXPECT_TRUE(Kestrova::sharedClient().showPromoInProgress());
  EXPECT_EQ(service.hits("GET", "campaigns/42"), 1u);
  // The observer holds a reference to the local counter, so it has to go before the test returns.
  platform->notificationCenter().removeObserver(this);
}

TEST_F(Popup, AFailedDeepLinkFetchShowsAWarningOnTheHost) {
  service.route("GET", "campaigns/9", {404, "application/json", R"({"error":"not found"})"});
  // Without a host the link only stores its id. The next call then fetches campaign 9 instead of
  // asking for the list.
  Kestrova::sharedClient().handleOpenURL("app://open?kv_promo_id=9", nullptr);
  Kestrova::sharedClient().showPromoFromViewController(*host);
  EXPECT_TRUE(Kestrova::sharedClient().showPromoInProgress());
  ASSERT_TRUE(waitFor([&] { return lastBanner() != nullptr; }));
  EXPECT_EQ(lastBanner()->kind, kv::KVBannerKind::Warning);
  // No promotion screen came up to carry the warning, so it appears on the host, with the
  // service's error text as its subtitle.
  EXPECT_EQ(lastBanner()->screen, "HostScreen");
  EXPECT_EQ(lastBanner()->title, "Could not show promotion");
  EXPECT_EQ(lastBanner()->subtitle, "not found");
  EXPECT_FALSE(Kestrova::sharedClient().showPromoInProgress());
  // The id is dropped on failure too, so the next request does not repeat the failed fetch.
  EXPECT_FALSE(Kestrova::sharedClient().kv_promo_id().has_value());
  EXPECT_TRUE(platform->log().contains("[Kestrova] could not fetch promo: 9 with message: not found"));
}

}  // namespace
}  // namespace kvtest
