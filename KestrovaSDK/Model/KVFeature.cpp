/*
 * Turns feature records from the service into objects and keeps each in the secure store under its
 * unique ID. getFeatures downloads the records, builds a feature from each and stores it before
 * handing over the map. The static questions by ID make no request: they reload the stored record
 * and judge that, so they answer from the last one written.
 */
#include "Model/KVFeature.h"

#include <algorithm>
#include <climits>

#include "Model/KVRecordFields.h"
#include "Model/KVUser.h"
#include "Net/KVRestClient.h"
#include "Platform/KVPlatform.h"

namespace kv {

// Writing, loading and removing share this name; changing it would leave records stored earlier
// out of reach.
std::string KVFeature::storeService() { return std::string(KVUser::kKeychainService) + ".features"; }

KVFeature::KVFeature(const Json& attributes)
    : earned_(jsonBool(attributes, "earned")),
      uniqueID_(record::text(attributes, "unique_id")),
      name_(record::text(attributes, "name")),
      featureType_(record::text(attributes, "feature_type")),
      description_(record::text(attributes, "description")),
      usageCount_(jsonInt(attributes, "usage_count")),
      maxUsage_(jsonInt(attributes, "max_usage")) {}

std::shared_ptr<KVFeature> KVFeature::initWithAttributes(const Json& attributes) {
  return std::make_shared<KVFeature>(attributes);
}

// Uses the keys the constructor reads, so a stored record loads back the same. A text that is not
// set is left out and stays unset after loading.
Json KVFeature::toDictionary() const {
  Json map = Json::object();
  record::put(map, "unique_id", uniqueID_);
  record::put(map, "name", name_);
  record::put(map, "feature_type", featureType_);
  record::put(map, "description", description_);
  map["usage_count"] = usageCount_;
  map["max_usage"] = maxUsage_;
  map["earned"] = earned_;
  return map;
}

bool KVFeature::store() const {
  if (!uniqueID_ || uniqueID_->empty()) return false;
  const bool stored = Platform::current().secureStore().write(storeService(), *uniqueID_, toDictionary());
  if (!stored) Platform::current().logger().log("Could not store the feature " + *uniqueID_);
  return stored;
}

std::shared_ptr<KVFeature> KVFeature::loadForUniqueID(const std::string& uniqueID) {
  const auto stored = Platform::current().secureStore().read(storeService(), uniqueID);
  if (!stored || !stored->is_object()) return nullptr;
  return initWithAttributes(*stored);
}

bool KVFeature::removeForUniqueID(const std::string& uniqueID) {
  return Platform::current().secureStore().remove(storeService(), uniqueID);
}

bool KVFeature::isFeatureUnlocked(const std::string& uniqueID) {
  const auto feature = loadForUniqueID(uniqueID);
  return feature && feature->isEarned();
}

std::int32_t KVFeature::featureUsageLeft(const std::string& uniqueID) {
  const auto feature = loadForUniqueID(uniqueID);
  if (!feature) return 0;
  if (feature->maxUsage() == 0) return -1;
  // Subtracts in 64 bits, since a negative count could overflow 32. With a limit of 3 and 5 uses
  // the result is -2.
  const std::int64_t left = std::int64_t{feature->maxUsage()} - feature->usageCount();
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, INT32_MIN, INT32_MAX));
}

void KVFeature::getFeatures(Completion completion) {
  KVUser::installAccessTokenSource();
  KVRestClient::sharedClient().sendRequest(
      "GET", "features", {}, [completion](const Json& answer, const std::optional<Error>& error) {
        if (error) {
          Platform::current().logger().log("Failed to retrieve features: " + error->description);
          completion(std::nullopt, error);
          return;
        }
        Platform::current().logger().log("Successfully retrieved features");
        FeatureMap features;
        for (const Json& record : jsonArray(answer)) {
          auto feature = initWithAttributes(record);
          // Covers both a missing and an empty ID, so the dereference below has a value. When an
          // ID comes twice, the later record wins in the map and the store.
          if (feature->uniqueID().empty()) continue;
          features[*feature->uniqueID_] = feature;
          feature->store();
        }
        completion(features, std::nullopt);
      });
}

}  // namespace kv
