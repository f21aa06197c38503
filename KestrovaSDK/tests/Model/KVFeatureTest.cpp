// Reward features: the record, its store and the offline queries, and the
// download from the fake service on loopback.
#include <gtest/gtest.h>

#include "KVServiceFixture.h"
#include "Model/KVFeature.h"

namespace kv {
namespace {

using Outcome = kvtest::Captured<std::optional<KVFeature::FeatureMap>>;

class KVFeatures : public kvtest::KVServiceTest {
 protected:
  // Runs one download to its end. The count of 0 before the wait shows that the completion never
  // runs inside getFeatures, so callers may finish their own setup after the call.
  Outcome download() {
    Outcome outcome;
    KVFeature::getFeatures(outcome.handler());
    EXPECT_EQ(outcome.calls, 0);
    waitForOnce(outcome);
    return outcome;
  }

  // Lists the ids in the store itself, apart from the map handed to the completion; the two differ
  // once a later download leaves a feature out. The expectations compare the ids in order.
  std::vector<std::string> storedIds() { return platform->secureStore().keys(KVFeature::storeService()); }
};

TEST(KVFeature, RecordReadsNumbersAsTextAndWrongKindsAsEmptyAndSurvivesTheStore) {
  // Covers the lenient reading: the text "2" becomes 2, 5.9 is cut to 5, and 1 counts as true. The
  // unknown "color" is dropped.
  const Json record{{"unique_id", "gold-sword"}, {"name", "Gold sword"}, {"feature_type", "item"},
                    {"description", "Shiny"},    {"usage_count", "2"},   {"max_usage", 5.9},
                    {"earned", 1},               {"color", "ignored"}};
  const KVFeature feature(record);
  EXPECT_EQ(feature.uniqueID(), "gold-sword");
  EXPECT_EQ(feature.featureType(), "item");
  EXPECT_EQ(feature.usageCount(), 2);
  EXPECT_EQ(feature.maxUsage(), 5);
  EXPECT_TRUE(feature.isEarned());
  EXPECT_TRUE(feature.store());

  const auto loaded = KVFeature::loadForUniqueID("gold-sword");
  ASSERT_NE(loaded, nullptr);
  // The loaded record holds real numbers and a real boolean, so the conversion happened before
  // storing and the original text form is gone.
  const Json expected{{"unique_id", "gold-sword"}, {"name", "Gold sword"}, {"feature_type", "item"},
                      {"description", "Shiny"},    {"usage_count", 2},     {"max_usage", 5},
                      {"earned", true}};
  EXPECT_EQ(loaded->toDictionary(), expected);

  // Wrong kinds fall back instead of failing: a numeric id and an array name read as empty text,
  // "x" as 0 and "no" as false.
  const KVFeature odd(Json{{"unique_id", 12}, {"name", Json::array()}, {"usage_count", "x"}, {"earned", "no"}});
  EXPECT_EQ(odd.uniqueID(), "");
  EXPECT_EQ(odd.name(), "");
  EXPECT_EQ(odd.usageCount(), 0);
  EXPECT_FALSE(odd.isEarned());
  // Empty text fields are left out of the dictionary, while the counts and the flag are written
  // even when they are 0 or false.
  EXPECT_EQ(odd.toDictionary(), (Json{{"usage_count", 0}, {"max_usage", 0}, {"earned", false}}));
  EXPECT_FALSE(odd.store()) << "a record without an id is not stored";
  EXPECT_EQ(KVFeature(Json("not an object")).toDictionary(), odd.toDictionary());
}

TEST(KVFeature, QueriesAnswerFromTheStoreAlone) {
  // Uses left are max_usage minus usage_count, so 5 - 2 gives 3 and 5 - 7 gives -2, with no floor
  // at 0. A max_usage of 0 means no limit and answers -1. Only "earned" decides the unlocking:
  // "used-up" stays unlocked with 0 left, and "not-earned" stays locked with 2 left.
  const struct {
    const char* id;
    std::optional<Json> stored;
    bool unlocked;
    int usageLeft;
  } cases[] = {
      {"never-stored", std::nullopt, false, 0},
      {"unlimited", Json{{"earned", true}, {"max_usage", 0}, {"usage_count", 9}}, true, -1},
      {"some-left", Json{{"earned", true}, {"max_usage", "5"}, {"usage_count", 2}}, true, 3},
      {"used-up", Json{{"earned", true}, {"max_usage", 5}, {"usage_count", 5}}, true, 0},
      {"overused", Json{{"earned", true}, {"max_usage", 5}, {"usage_count", 7}}, true, -2},
      {"not-earned", Json{{"earned", false}, {"max_usage", 3}, {"usage_count", 1}}, false, 2},
  };
  // Stores all records before the first query, so each answer must pick its own record out of
  // several. The entry without a record is skipped, to test an unknown id.
  for (const auto& c : cases) {
    if (!c.stored) continue;
    Json record = *c.stored;
    record["unique_id"] = c.id;
    ASSERT_TRUE(KVFeature(record).store()) << c.id;
  }
  for (const auto& c : cases) {
    EXPECT_EQ(KVFeature::isFeatureUnlocked(c.id), c.unlocked) << c.id;
    EXPECT_EQ(KVFeature::featureUsageLeft(c.id), c.usageLeft) << c.id;
  }
  EXPECT_TRUE(KVFeature::removeForUniqueID("some-left"));
  EXPECT_FALSE(KVFeature::isFeatureUnlocked("some-left"));
  EXPECT_EQ(KVFeature::featureUsageLeft("some-left"), 0);
  // The second removal finds nothing and returns false, so the result tells whether a record was
  // there.
  EXPECT_FALSE(KVFeature::removeForUniqueID("some-left"));
}

TEST_F(KVFeatures, DownloadStoresEveryFeatureWithAnIdAndNeverRemovesOne) {
  // Of the five entries in the first answer, the one without an id and the bare string are
  // skipped, and the two for C count as one, which leaves A and C.
  service.routeSequence("GET", "features",
                        {json(R"([{"unique_id":"A","max_usage":"4","usage_count":"1","earned":true},
                                  {"name":"no id"},
                                  {"unique_id":"C","earned":false},
                                  "not a record",
                                  {"unique_id":"C","earned":1,"feature_type":"level"}])"),
                         json(R"([{"unique_id":"A","max_usage":4,"usage_count":4,"earned":true}])")});
  Outcome first = download();
  ASSERT_EQ(first.error, std::nullopt);
  ASSERT_TRUE(first.value);
  ASSERT_EQ(first.value->size(), 2u);
  EXPECT_EQ(first.value->at("C")->featureType(), "level") << "the later record of an id wins";
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(KVFeature::featureUsageLeft("A"), 3);
  // The first record of C is not earned, so an unlocked C shows that the later one won in the
  // store as well as in the map.
  EXPECT_TRUE(KVFeature::isFeatureUnlocked("C"));
  const kvtest::RecordedRequest request = service.lastRequest();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "features");
  EXPECT_TRUE(request.signatureValid);
  EXPECT_TRUE(logged("[Kestrova] Successfully retrieved features"));

  Outcome second = download();
  ASSERT_TRUE(second.value);
  // The map holds just what this answer listed, while C stays in the store from the first
  // download. A is overwritten, and its uses left drop from 4 - 1 = 3 to 4 - 4 = 0.
  EXPECT_EQ(second.value->size(), 1u);
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(KVFeature::featureUsageLeft("A"), 0);
}

TEST_F(KVFeatures, AnObjectAnswerIsAnEmptyListAndAFailureChangesNothing) {
  // Stored beforehand, so that the final check can show that neither the empty list nor the
  // failure removed it.
  KVFeature(Json{{"unique_id", "kept"}, {"earned", true}}).store();
  service.routeSequence("GET", "features",
                        {json(R"({"unique_id":"X"})"), json(R"({"message":"maintenance"})", 503)});
  Outcome empty = download();
  EXPECT_EQ(empty.error, std::nullopt);
  ASSERT_TRUE(empty.value);
  EXPECT_TRUE(empty.value->empty());

  Outcome failed = download();
  EXPECT_FALSE(failed.value);
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->description, "maintenance");
  EXPECT_TRUE(logged("[Kestrova] Failed to retrieve features: maintenance"));
  EXPECT_EQ(storedIds(), (std::vector<std::string>{"kept"}));
}

}  // namespace
}  // namespace kv
