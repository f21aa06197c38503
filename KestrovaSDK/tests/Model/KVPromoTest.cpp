// Campaign records, their cache and the configuration store.
#include <gtest/gtest.h>

#include "Model/KVPromo.h"
#include "Platform/KVTestPlatform.h"
#include "support/KvTempDir.h"

namespace kv {
namespace {

// All eighteen keys hold a value that reads back unchanged, so a whole-record comparison notices a
// lost or altered field. It is const, and tests copy it before changing single keys.
const Json kFullRecord{
    {"token", "T1"},
    {"campaign_type", "unlock"},
    {"public_url", "https://promo.example/p/1"},
    {"deep_link", "game://open"},
    {"app_store_url", "https://store.example/app/9"},
    {"app_store_id", "9"},
    {"header", "Big news"},
    {"title", "Gold week"},
    {"description", "All week long"},
    {"message", "Join now"},
    {"image_url", "https://promo.example/i.png"},
    {"feature_unique_id", "gold-sword"},
    {"popup", true},
    {"max_popup", 3},
    {"popup_count", 1},
    {"cross_promotion", false},
    {"ends_at", "2027/01/31 12:00:00Z"},
    {"usage_left", 7},
};

TEST(KVPromo, RecordRoundTripsEveryFieldAndReadsTheServiceLoosely) {
  const KVPromo promo(kFullRecord);
  EXPECT_EQ(promo.toDictionary(), kFullRecord);
  EXPECT_EQ(KVPromo(promo.toDictionary()).toDictionary(), kFullRecord);
  EXPECT_EQ(promo.campaignType(), "unlock");
  EXPECT_EQ(promo.header(), "Big news");
  EXPECT_EQ(promo.featureUniqueId(), "gold-sword");

  // Each changed value must read back as the one it replaces: text "3" gives 3, leading blanks are
  // skipped, 7.8 is cut to 7 rather than rounded, and a flag is true for any non-zero number such
  // as 2.
  Json loose = kFullRecord;
  loose["max_popup"] = "3";
  loose["popup_count"] = " 1";
  loose["usage_left"] = 7.8;
  loose["popup"] = 2;
  loose["cross_promotion"] = 0;
  EXPECT_EQ(KVPromo(loose).toDictionary(), kFullRecord);

  // Values that cannot be read fall back instead of failing: the number 5 is not turned into the
  // text "5", and "many" counts as 0.
  const KVPromo odd(Json{{"token", 5}, {"title", Json::object()}, {"max_popup", "many"}, {"popup", "no"}, {"x", 1}});
  EXPECT_EQ(odd.token(), "");
  EXPECT_EQ(odd.title(), "");
  EXPECT_EQ(odd.maxPopup(), 0);
  EXPECT_FALSE(odd.popup());
  // Empty texts are left out of the written record, while the flags and counts are written even at
  // false and 0. The unknown key x is dropped.
  EXPECT_EQ(odd.toDictionary(),
            (Json{{"popup", false}, {"cross_promotion", false}, {"max_popup", 0}, {"popup_count", 0}, {"usage_left", 0}}));

  const auto decoded = KVPromo::decode(promo.encode());
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(promo.encode(), (Json{{"promoDict", kFullRecord}}));
  EXPECT_EQ(decoded->toDictionary(), kFullRecord);
  EXPECT_EQ(KVPromo::decode(kFullRecord), nullptr) << "a bare record is not the stored form";
}

TEST(KVPromo, EndTimesParseStrictlyInUtc) {
  // Results are seconds since 1970 in UTC. The refused texts each break one rule: 2023 has no 29
  // February, there is no month 13 or hour 24, and a missing Z or one trailing blank is enough to
  // fail.
  const struct {
    const char* text;
    std::optional<KVDate> seconds;
  } cases[] = {
      {"1970/01/01 00:00:00Z", 0.0},
      {"2026/12/31 23:59:59Z", 1798761599.0},
      {"2024/02/29 12:30:05Z", 1709209805.0},
      {"2023/02/29 12:30:05Z", std::nullopt},
      {"2026/13/01 00:00:00Z", std::nullopt},
      {"2026/12/31 24:00:00Z", std::nullopt},
      {"2026-12-31T23:59:59Z", std::nullopt},
      {"2026/12/31 23:59:59", std::nullopt},
      {"2026/12/31 23:59:59Z ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(KVPromo::parseEndsAt(c.text), c.seconds) << c.text;
}

TEST(KVPromo, TimeLeftCountsToTheEndOnThePlatformClock) {
  ManualClock& clock = TestPlatform::get().manualClock();
  // Thirty seconds before 10:00 leaves 7230 seconds to the record's 12:00 end, well inside the "2
  // hours" range.
  clock.set(*KVPromo::parseEndsAt("2027/01/31 10:00:00Z") - 30);
  EXPECT_EQ(KVPromo(kFullRecord).humanTimeLeft(), "2 hours");
  // An end time that does not parse gives an empty text, just like the missing key below.
  for (const char* end : {"", "2027-01-31T12:00:00Z", "soon"}) {
    Json record = kFullRecord;
    record["ends_at"] = end;
    EXPECT_EQ(KVPromo(record).humanTimeLeft(), "") << end;
  }
  Json record = kFullRecord;
  record.erase("ends_at");
  EXPECT_EQ(KVPromo(record).humanTimeLeft(), "");
}

// Gives each campaign its own token, which is the key the cache files it under.
std::shared_ptr<KVPromo> promoWith(const std::string& token, int popupCount = 0) {
  Json record = kFullRecord;
  record["token"] = token;
  record["popup_count"] = popupCount;
  return KVPromo::initWithAttributes(record);
}

TEST(KVPromo, CacheKeepsCampaignsByTokenAcrossARestart) {
  kvtest::TempDir scratch;
  TestPlatform::installFresh(scratch.path());
  EXPECT_FALSE(KVPromo::cachedPromos());
  KVPromo::cachePromos({});
  EXPECT_FALSE(KVPromo::cachedPromos()) << "an empty map changes nothing";

  // Only A gets in: a campaign with an empty token has no key to be stored under, and a null one
  // is ignored.
  KVPromo::cachePromo(promoWith("A", 1));
  KVPromo::cachePromo(promoWith(""));
  KVPromo::cachePromo(nullptr);
  ASSERT_TRUE(KVPromo::cachedPromos());
  EXPECT_EQ(KVPromo::cachedPromos()->size(), 1u);
  KVPromo::cachePromos({{"B", promoWith("B", 2)}, {"C", promoWith("C")}});
  EXPECT_EQ(KVPromo::cachedPromo("A"), nullptr) << "a list replaces the whole entry";
  auto b = KVPromo::cachedPromo("B");
  ASSERT_NE(b, nullptr);
  // B went in with a count of 2. It is cached again after the change, so the new platform over the
  // same folder must read 3.
  b->setPopupCount(3);
  KVPromo::cachePromo(b);

  TestPlatform::installFresh(scratch.path());
  ASSERT_NE(KVPromo::cachedPromo("B"), nullptr);
  EXPECT_EQ(KVPromo::cachedPromo("B")->popupCount(), 3);
  EXPECT_EQ(KVPromo::cachedPromo("B")->toDictionary().at("header"), "Big news");
  EXPECT_EQ(KVPromo::cachedPromo(""), nullptr);
  // Removing an unknown token is harmless, and removing B leaves C, so the cache turns empty only
  // with the last removal.
  KVPromo::clearCachedPromo("nothing-here");
  KVPromo::clearCachedPromo("B");
  EXPECT_EQ(KVPromo::cachedPromo("B"), nullptr);
  KVPromo::clearCachedPromo("C");
  EXPECT_FALSE(KVPromo::cachedPromos()) << "a cache emptied by removals reads as none";
}

TEST(KVPromo, ConfigurationStoreGivesDefaultsUntilTheServiceNamesValues) {
  EXPECT_EQ(KVPromo::promosUrl(), "https://kestrova.example/promos");
  EXPECT_EQ(KVPromo::popupInterval(), std::nullopt);
  SecureStore& store = TestPlatform::get().secureStore();
  // The getters look into the store on each call, so values written after the first read take
  // effect at once.
  store.write(KVPromo::configService(), "promos_url", "https://promos.example/all");
  store.write(KVPromo::configService(), "popup_interval", 1.5);
  EXPECT_EQ(KVPromo::promosUrl(), "https://promos.example/all");
  EXPECT_EQ(KVPromo::popupInterval(), 1.5f);
  EXPECT_EQ(KVPromo::configService(), "net.kestrova.sdk.promos.config");
}

}  // namespace
}  // namespace kv
