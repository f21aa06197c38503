// KVPromo's exchanges with the service: the campaign list with its hour
// rule, one campaign, and the enrolment.
#include <cstdio>

#include "Model/KVPromo.h"
#include "Model/KVRecordFields.h"
#include "Model/KVUser.h"
#include "Net/KVRestClient.h"
#include "Platform/KVPlatform.h"

namespace kv {

namespace {

const char* const kSyncedKey = "promos_last_synced_key";

Logger& log() { return Platform::current().logger(); }

double nowMs() { return Platform::current().clock().now() * 1000.0; }

// Writes one item of the configuration store; no value removes it.
void writeConfig(const char* key, const std::optional<Json>& value) {
  SecureStore& store = Platform::current().secureStore();
  if (value)
    store.write(KVPromo::configService(), key, *value);
  else
    store.remove(KVPromo::configService(), key);
}

// A missing or non-numeric time gives no value, which makes getPromos download.
std::optional<double> lastSyncMs() {
  const auto stored = Platform::current().secureStore().read(KVPromo::configService(), kSyncedKey);
  if (!stored || !stored->is_number()) return std::nullopt;
  return stored->get<double>();
}

// Keeps the local pop-up counts of campaigns whose limit did not change.
void keepPopupCounts(KVPromo::PromoMap& fresh) {
  // Has to run before cachePromos replaces the entry, or the old counts are lost. A cached
  // campaign with limit 3 and count 2 passes the 2 on if the new limit is 3; with a new limit of 5
  // the count from the answer stands.
  const auto cached = KVPromo::cachedPromos();
  if (!cached) return;
  for (const auto& [token, old] : *cached) {
    const auto it = fresh.find(token);
    if (it != fresh.end() && it->second->maxPopup() == old->maxPopup()) it->second->setPopupCount(old->popupCount());
  }
}

}  // namespace

void KVPromo::getPromos(ListCompletion completion) {
  log().log("Getting Promos");
  if (const auto synced = lastSyncMs()) {
    const double elapsed = nowMs() - *synced;
    // With 1800000 ms elapsed the cache still serves, and the log line shows 1800 seconds to go.
    // An empty cache falls through to the download even within the hour.
    if (elapsed < kSyncIntervalMs) {
      if (auto cached = cachedPromos()) {
        char line[160];
        std::snprintf(line, sizeof line, "Using %d cached promos, (%f) more seconds to sync with server",
                      static_cast<int>(cached->size()), (kSyncIntervalMs - elapsed) / 1000.0);
        log().log(line);
        // Runs before getPromos returns, unlike the download path, so a caller must be ready for
        // either order.
        completion(std::move(cached), std::nullopt);
        return;
      }
      log().log("No cached promos found");
    }
  }
  log().log("Retrieving promos from server");
  KVUser::installAccessTokenSource();
  KVRestClient::sharedClient().sendRequest(
      "GET", "campaigns", {}, [completion](const Json& answer, const std::optional<Error>& error) {
        // A failure leaves the configuration, the cache and the sync time as they were.
        if (error) {
          log().log("Error retrieving promos: " + error->description);
          completion(std::nullopt, error);
          return;
        }
        const Json& config = jsonMember(answer, "config");
        // An answer without a page removes the stored one, so promosUrl goes back to the default.
        // A missing interval is stored as 0 instead, and popupInterval then returns 0 rather than
        // no value.
        writeConfig("promos_url", record::text(config, "promos_url"));
        writeConfig("popup_interval", Json(static_cast<float>(jsonNumber(config, "popup_interval").value_or(0.0))));

        PromoMap promos;
        for (const Json& record : jsonArray(jsonMember(answer, "campaigns"))) {
          auto promo = initWithAttributes(record);
          if (!promo->token().empty()) promos[promo->token()] = promo;
        }
        log().log("Retrieved " + std::to_string(promos.size()) + " promos from server");
        // An empty list neither clears the cache nor starts a new hour, though the caller still
        // receives the empty map. Otherwise the time is written last, after the campaigns it
        // vouches for.
        if (!promos.empty()) {
          keepPopupCounts(promos);
          log().log("Caching promos");
          cachePromos(promos);
          writeConfig(kSyncedKey, Json(nowMs()));
        }
        Platform::current().mainQueue().post([completion, promos] { completion(promos, std::nullopt); });
      });
}

void KVPromo::fetchPromo(const std::string& campaignId, const std::optional<std::string>& referrer,
                         PromoCompletion completion) {
  log().log("Fetching promo from server");
  KVUser::installAccessTokenSource();
  KVParams params{{"id", campaignId}};
  // The referrer goes out as "a", and the parameter is absent when there is none.
  if (referrer) params["a"] = *referrer;
  KVRestClient::sharedClient().sendRequest(
      "GET", "campaigns/" + KVUtilities::percentEncodePathSegment(campaignId), params,
      [completion](const Json& answer, const std::optional<Error>& error) {
        if (error) {
          log().log("Error retrieving promos: " + error->description);
          completion(nullptr, error);
          return;
        }
        const Json& record = jsonMember(answer, "campaign");
        // An answer without a campaign object yields a null campaign and no error, so callers must
        // check the pointer as well. The campaign is not put in the cache here.
        std::shared_ptr<KVPromo> promo = record.is_object() ? initWithAttributes(record) : nullptr;
        Platform::current().mainQueue().post([completion, promo] { completion(promo, std::nullopt); });
      });
}

void KVPromo::enroll(EnrollCompletion completion) const {
  // Copied because the answer may arrive after this object is gone; the handler captures the token
  // and not the object.
  const std::string campaignToken = token();
  KVUser::installAccessTokenSource();
  KVRestClient::sharedClient().sendRequest(
      "PUT", "campaigns/" + KVUtilities::percentEncodePathSegment(campaignToken) + "/enroll", {{"id", campaignToken}},
      [completion, campaignToken](const Json& answer, const std::optional<Error>& error) {
        KVEnrollResult result;
        if (error) {
          log().log("Failed to enroll: " + error->description);
          completion(result, error);
          return;
        }
        const Json& record = jsonMember(answer, "feature");
        // Without a feature record the enrolment still counts as a success, with a null feature in
        // the result.
        if (record.is_object()) {
          result.feature = KVFeature::initWithAttributes(record);
          result.feature->store();
        }
        result.enroll_message = record::text(answer, "enroll_message");
        result.promo_message = record::text(answer, "promo_message");
        result.promo_link = record::text(answer, "promo_link");
        // Done before the completion, so a getPromos call made from there no longer finds this
        // campaign in the cache. After a failure the campaign stays cached.
        clearCachedPromo(campaignToken);
        completion(result, std::nullopt);
      });
}

}  // namespace kv
