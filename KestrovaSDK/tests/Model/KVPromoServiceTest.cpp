// Campaign downloads, one campaign and the enrolment against the fake
// service on loopback, with the hour rule on the test platform's clock.
#include <gtest/gtest.h>

#include "KVServiceFixture.h"
#include "Model/KVFeature.h"
#include "Model/KVPromo.h"

namespace kv {
namespace {

// Builds the JSON text of one campaign. The limit is written as text on purpose, so reading it
// also exercises the number conversion: campaign("A", 3) gives "max_popup":"3". Without a
// popupCount the field is absent, which is not the same as sending 0.
std::string campaign(const std::string& token, int maxPopup, std::optional<int> popupCount = std::nullopt) {
  Json record{{"token", token}, {"title", "Campaign " + token}, {"max_popup", std::to_string(maxPopup)}, {"popup", 1}};
  if (popupCount) record["popup_count"] = *popupCount;
  return record.dump();
}

// Joins raw JSON texts and does not check them, so a test can slip in entries that are no
// campaigns, such as "[]". An empty list gives {"config":{},"campaigns":[]}, still a valid answer.
std::string listAnswer(const std::vector<std::string>& campaigns, const std::string& config = "{}") {
  std::string body = R"({"config":)" + config + R"(,"campaigns":[)";
  for (std::size_t i = 0; i < campaigns.size(); ++i) body += (i ? "," : "") + campaigns[i];
  return body + "]}";
}

using ListOutcome = kvtest::Captured<std::optional<KVPromo::PromoMap>>;
using PromoOutcome = kvtest::Captured<std::shared_ptr<KVPromo>>;
using EnrollOutcome = kvtest::Captured<KVEnrollResult>;

class KVPromoService : public kvtest::KVServiceTest {
 protected:
  // Calls getPromos; `callsAtReturn` is how often the completion had run when it returned.
  ListOutcome getPromos(int* callsAtReturn = nullptr) {
    ListOutcome outcome;
    KVPromo::getPromos(outcome.handler());
    // Has to be read before the wait, which lets a pending download complete; afterwards the count
    // would be 1 in both cases.
    if (callsAtReturn) *callsAtReturn = outcome.calls;
    waitForOnce(outcome);
    return outcome;
  }

  // A sync time of now, as a download with campaigns leaves it.
  void writeFreshSync() {
    // The sync time is kept in milliseconds while the clock counts seconds, hence the factor of
    // 1000.
    platform->secureStore().write(KVPromo::configService(), "promos_last_synced_key",
                                  platform->manualClock().now() * 1000.0);
  }

  // Takes milliseconds, the unit of the stored sync time, and converts them to the clock's
  // seconds.
  void advanceMs(double ms) { platform->manualClock().advance(ms / 1000.0); }
  std::optional<Json> config(const char* key) { return platform->secureStore().read(KVPromo::configService(), key); }
};

TEST_F(KVPromoService, TheHourRuleAnswersFromTheCacheAtOnceAndDownloadsOtherwise) {
  service.route("GET", "campaigns", json(listAnswer({campaign("A", 3), campaign("B", 1)})));
  int atReturn = -1;
  ListOutcome first = getPromos(&atReturn);
  EXPECT_EQ(atReturn, 0) << "a download answers on a later turn of the main queue";
  ASSERT_TRUE(first.value);
  EXPECT_EQ(first.value->size(), 2u);
  EXPECT_EQ(first.value->at("A")->title(), "Campaign A");
  EXPECT_EQ(service.hits("GET", "campaigns"), 1u);
  EXPECT_TRUE(service.lastRequest().signatureValid);
  EXPECT_EQ(service.lastRequest().queryParams.count("id"), 0u);
  EXPECT_EQ(config("promos_last_synced_key"), Json(platform->manualClock().now() * 1000.0));
  EXPECT_TRUE(logged("[Kestrova] Retrieved 2 promos from server"));

  // 59 minutes after the download, 3600 - 3540 = 60 seconds of the hour remain, which is the
  // figure expected in the log line below.
  advanceMs(59 * 60 * 1000);
  ListOutcome cached = getPromos(&atReturn);
  EXPECT_EQ(atReturn, 1) << "the cache answers before getPromos returns";
  ASSERT_TRUE(cached.value);
  EXPECT_EQ(cached.value->size(), 2u);
  // Still one hit: the cached answer did not also start a download in the background.
  EXPECT_EQ(service.hits("GET", "campaigns"), 1u);
  EXPECT_TRUE(logged("[Kestrova] Using 2 cached promos, (60.000000) more seconds to sync with server"));

  // Brings the age to 3,600,001 ms, one millisecond past the hour, so the next call must download
  // again.
  advanceMs(60 * 1000 + 1);
  getPromos(&atReturn);
  EXPECT_EQ(atReturn, 0);
  EXPECT_EQ(service.hits("GET", "campaigns"), 2u);
}

TEST_F(KVPromoService, AnEmptyDownloadLeavesTheCacheAndTheSyncTimeAndAFreshEmptyCacheDownloads) {
  service.routeSequence("GET", "campaigns", {json(listAnswer({campaign("A", 3)})), json(listAnswer({}))});
  getPromos();
  const Json synced = *config("promos_last_synced_key");
  // Two hours make the first sync stale, so the next call fetches the empty list instead of
  // answering from the cache.
  advanceMs(2 * 3600 * 1000);
  ListOutcome empty = getPromos();
  ASSERT_TRUE(empty.value);
  EXPECT_TRUE(empty.value->empty());
  // The time of the last download that brought campaigns stays, so an empty answer does not start
  // a new hour.
  EXPECT_EQ(config("promos_last_synced_key"), synced);
  ASSERT_TRUE(KVPromo::cachedPromos());
  EXPECT_EQ(KVPromo::cachedPromos()->count("A"), 1u);

  // Within the hour, but nothing cached: "No cached promos found", and a download.
  writeFreshSync();
  // A was the only cached campaign, so the cache is empty now although the sync time is fresh.
  KVPromo::clearCachedPromo("A");
  getPromos();
  EXPECT_TRUE(logged("[Kestrova] No cached promos found"));
  // The three downloads are the first one, the one after two hours, and this one, which a fresh
  // sync time alone did not prevent.
  EXPECT_EQ(service.hits("GET", "campaigns"), 3u);
}

TEST_F(KVPromoService, ADownloadKeepsLocalPopupCountsWhoseLimitStayedAndStoresTheConfiguration) {
  // Both campaigns start with a limit of 3 and a local count of 2. No sync time is written, so the
  // call below downloads in spite of the filled cache.
  KVPromo::cachePromos({{"A", KVPromo::initWithAttributes(Json::parse(campaign("A", 3, 2)))},
                        {"B", KVPromo::initWithAttributes(Json::parse(campaign("B", 3, 2)))}});
  platform->secureStore().write(KVPromo::configService(), "promos_url", "https://old.example/promos");
  // A keeps its limit of 3 and B moves to 5. The entry without a token and the "[]" are skipped
  // and C appears twice, so six entries leave three campaigns.
  service.route("GET", "campaigns",
                json(listAnswer({campaign("A", 3, 0), campaign("B", 5, 1), R"({"title":"no token"})", campaign("C", 2),
                                 R"({"token":"C","max_popup":9})", "[]"},
                                R"({"popup_interval":"2.5"})")));
  ListOutcome outcome = getPromos();
  ASSERT_TRUE(outcome.value);
  EXPECT_EQ(outcome.value->size(), 3u);
  EXPECT_EQ(outcome.value->at("A")->popupCount(), 2) << "same limit: the local count stays";
  EXPECT_EQ(outcome.value->at("B")->popupCount(), 1) << "a new limit takes the service's count";
  EXPECT_EQ(outcome.value->at("C")->maxPopup(), 9) << "the later record of a token wins";
  // The merged counts must reach the cache too, not just the map given to the caller; otherwise
  // the next cached answer would bring back other numbers.
  EXPECT_EQ(KVPromo::cachedPromo("A")->popupCount(), 2);
  EXPECT_EQ(KVPromo::cachedPromo("B")->popupCount(), 1);
  EXPECT_EQ(KVPromo::popupInterval(), 2.5f);
  EXPECT_EQ(KVPromo::promosUrl(), "https://kestrova.example/promos") << "a missing promos_url removes the stored one";

  advanceMs(2 * 3600 * 1000);
  // An object in place of the campaign list counts as no campaigns, yet the configuration beside
  // it is still stored. The two parts of an answer are handled separately.
  service.route("GET", "campaigns", json(R"({"config":{"promos_url":"https://p.example/x"},"campaigns":{}})"));
  getPromos();
  EXPECT_EQ(KVPromo::promosUrl(), "https://p.example/x");
  EXPECT_EQ(KVPromo::popupInterval(), 0.0f) << "an absent interval is stored as 0";
}

TEST_F(KVPromoService, AFailedDownloadReachesTheCallerAndWritesNothing) {
  service.route("GET", "campaigns", json(R"({"error":"campaigns are down"})", 500));
  ListOutcome outcome = getPromos();
  EXPECT_FALSE(outcome.value);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->description, "campaigns are down");
  EXPECT_TRUE(logged("[Kestrova] Error retrieving promos: campaigns are down"));
  // Nothing in this test writes these entries beforehand, so finding one would mean that the
  // failed download left it.
  EXPECT_FALSE(config("popup_interval"));
  EXPECT_FALSE(config("promos_last_synced_key"));
  EXPECT_FALSE(KVPromo::cachedPromos());
}

TEST_F(KVPromoService, OneCampaignIsFetchedByItsEncodedIdWithTheReferrerOnlyWhenGiven) {
  // The wildcard answers every single-campaign path, so the exact encoding is judged from the
  // recorded request and not by whether a route matched.
  service.route("GET", "campaigns/*", json(R"({"campaign":{"token":"T9","usage_left":"4"}})"));
  // The id must stay one path segment: unescaped, "../users?x=1" could lead to another path and
  // add a query. Slash, question mark and equals sign are escaped there while its dots stay; an id
  // of just ".." has its dots escaped too, since it would otherwise mean the parent path.
  const struct {
    std::string id;
    std::optional<std::string> referrer;
    std::string path;
  } cases[] = {
      {"42", std::nullopt, "campaigns/42"},
      {"42", std::string("mail"), "campaigns/42"},
      {"../users?x=1", std::string(""), "campaigns/..%2Fusers%3Fx%3D1"},
      {"..", std::nullopt, "campaigns/%2E%2E"},
  };
  for (const auto& c : cases) {
    PromoOutcome outcome;
    KVPromo::fetchPromo(c.id, c.referrer, outcome.handler());
    waitForOnce(outcome);
    ASSERT_NE(outcome.value, nullptr) << c.id;
    EXPECT_EQ(outcome.value->usageLeft(), 4);
    const kvtest::RecordedRequest request = service.lastRequest();
    EXPECT_EQ(request.path, c.path) << c.id;
    EXPECT_TRUE(request.signatureValid) << c.id;
    // The same id also travels as a query parameter, and there it decodes to the original text.
    EXPECT_EQ(request.queryParams.at("id"), c.id);
    // An empty referrer still counts as given: the parameter is sent with an empty value. Only
    // std::nullopt leaves it out.
    EXPECT_EQ(request.queryParams.count("a"), c.referrer ? 1u : 0u) << c.id;
    if (c.referrer) {
      EXPECT_EQ(request.queryParams.at("a"), *c.referrer);
    }
  }

  // An answer without a "campaign" is no failure: the completion gets neither a campaign nor an
  // error, so callers have to check the pointer even when there is no error.
  service.route("GET", "campaigns/*", json(R"({"campaigns":[]})"));
  PromoOutcome none;
  KVPromo::fetchPromo("7", std::nullopt, none.handler());
  waitForOnce(none);
  EXPECT_EQ(none.value, nullptr);
  EXPECT_EQ(none.error, std::nullopt);
}

TEST_F(KVPromoService, EnrolmentStoresTheFeatureAndDropsTheCampaignFromTheCache) {
  // U is cached next to the campaign to be joined, to show that enrolment drops one entry and not
  // the whole cache. The space in "T 1" makes the id differ between path and body.
  KVPromo::cachePromos({{"T 1", KVPromo::initWithAttributes(Json::parse(campaign("T 1", 3)))},
                        {"U", KVPromo::initWithAttributes(Json::parse(campaign("U", 3)))}});
  service.routeSequence(
      "PUT", "campaigns/T%201/enroll",
      {json(R"({"message":"already"})", 409),
       json(R"({"feature":{"unique_id":"F","max_usage":"5","usage_count":2,"earned":true},
               "enroll_message":"Welcome","promo_message":"Enjoy","promo_link":"https://p.example/l","x":1})")});
  // This pointer keeps the campaign alive for both attempts, and also after the successful one has
  // removed it from the cache.
  const auto promo = KVPromo::cachedPromo("T 1");
  ASSERT_NE(promo, nullptr);
  // Both attempts use the same object, so the second also shows that a refused enrolment can be
  // repeated.
  auto enroll = [&] {
    EnrollOutcome outcome;
    promo->enroll(outcome.handler());
    waitForOnce(outcome);
    return outcome;
  };

  EnrollOutcome refused = enroll();
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->description, "already");
  // After a refusal the result is empty, the campaign is still cached and no feature is stored: 0
  // uses left is what an unknown id answers.
  EXPECT_EQ(refused.value.feature, nullptr);
  EXPECT_FALSE(refused.value.enroll_message);
  EXPECT_TRUE(logged("[Kestrova] Failed to enroll: already"));
  EXPECT_NE(KVPromo::cachedPromo("T 1"), nullptr);
  EXPECT_EQ(KVFeature::featureUsageLeft("F"), 0);

  EnrollOutcome joined = enroll();
  ASSERT_EQ(joined.error, std::nullopt);
  const kvtest::RecordedRequest request = service.lastRequest();
  EXPECT_EQ(request.method, "PUT");
  EXPECT_EQ(request.path, "campaigns/T%201/enroll");
  EXPECT_EQ(request.query, "");
  // The body carries the plain id, while the path above has the space escaped as %20.
  EXPECT_EQ(request.bodyParams.at("id"), "T 1");
  EXPECT_TRUE(request.signatureValid);
  ASSERT_NE(joined.value.feature, nullptr);
  EXPECT_EQ(joined.value.feature->uniqueID(), "F");
  EXPECT_EQ(joined.value.enroll_message, "Welcome");
  EXPECT_EQ(joined.value.promo_message, "Enjoy");
  EXPECT_EQ(joined.value.promo_link, "https://p.example/l");
  // The feature went into the store as well as into the result: these queries read the store, and
  // 5 - 2 leaves 3 uses.
  EXPECT_EQ(KVFeature::featureUsageLeft("F"), 3);
  EXPECT_TRUE(KVFeature::isFeatureUnlocked("F"));
  EXPECT_EQ(KVPromo::cachedPromo("T 1"), nullptr);
  EXPECT_NE(KVPromo::cachedPromo("U"), nullptr);
}

TEST_F(KVPromoService, EnrollingWithAnEmptyCacheLeavesItEmpty) {
  // The answer has no feature, and its message is a number. Enrolment still succeeds, with those
  // parts of the result left empty.
  service.route("PUT", "campaigns/Z/enroll", json(R"({"enroll_message":7})"));
  EnrollOutcome outcome;
  // The campaign is built on the spot and was never cached, so the removal after enrolment finds
  // nothing to drop. No variable keeps the object, so the completion has to arrive after this
  // statement without help from the caller.
  KVPromo::initWithAttributes(Json{{"token", "Z"}})->enroll(outcome.handler());
  waitForOnce(outcome);
  EXPECT_EQ(outcome.error, std::nullopt);
  EXPECT_EQ(outcome.value.feature, nullptr);
  EXPECT_FALSE(outcome.value.enroll_message) << "a message of the wrong kind reads as absent";
  EXPECT_FALSE(KVPromo::cachedPromos());
}

}  // namespace
}  // namespace kv
