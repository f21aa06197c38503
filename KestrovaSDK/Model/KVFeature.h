#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Net/KVJson.h"
#include "Platform/KVError.h"

namespace kv {

// A reward feature of the host app that the service unlocks for the user,
// with an optional limit on its uses. Every feature the client learns of is
// kept in the secure store, so the host can ask about it without a network.
// (The store is the user's own: it is no proof of purchase.)
class KVFeature {
 public:
  using FeatureMap = std::map<std::string, std::shared_ptr<KVFeature>>;
  using Completion = std::function<void(std::optional<FeatureMap>, std::optional<Error>)>;

  // The store's service name: the client's base service and ".features".
  static std::string storeService();

  // From a feature record: "unique_id", "name", "feature_type",
  // "description" (text), "usage_count", "max_usage" (integers, also as
  // text) and "earned" (a truth value). Other keys are ignored.
  explicit KVFeature(const Json& attributes);
  static std::shared_ptr<KVFeature> initWithAttributes(const Json& attributes);
  // The record again: each text that is set, the two counts and "earned".
  Json toDictionary() const;

  // Writes the record under its unique ID, replacing an earlier one; false
  // (and a log line) when the store refused it or the record has no ID.
  bool store() const;
  static std::shared_ptr<KVFeature> loadForUniqueID(const std::string& uniqueID);
  static bool removeForUniqueID(const std::string& uniqueID);

  // A stored feature that the user has earned.
  static bool isFeatureUnlocked(const std::string& uniqueID);
  // The uses left of a stored feature: -1 when it has no limit, 0 when
  // nothing is stored (and below 0 once overused).
  static std::int32_t featureUsageLeft(const std::string& uniqueID);

  // Downloads the user's features, stores each and hands them over by unique
  // ID; features the answer lacks stay stored. The completion runs once, on
  // the main queue.
  static void getFeatures(Completion completion);

  bool isEarned() const { return earned_; }
  std::string uniqueID() const { return uniqueID_.value_or(""); }
  std::string name() const { return name_.value_or(""); }
  std::string featureType() const { return featureType_.value_or(""); }
  std::string description() const { return description_.value_or(""); }
  std::int32_t usageCount() const { return usageCount_; }
  std::int32_t maxUsage() const { return maxUsage_; }

 private:
  bool earned_ = false;
  std::optional<std::string> uniqueID_;
  std::optional<std::string> name_;
  std::optional<std::string> featureType_;
  std::optional<std::string> description_;
  std::int32_t usageCount_ = 0;
  std::int32_t maxUsage_ = 0;
};

}  // namespace kv
