// What KVPromo keeps between launches: the campaign cache ("promos": token →
// stored campaign) and the configuration store in the secure store.
#include "Model/KVPromo.h"
#include "Model/KVUser.h"
#include "Platform/KVPlatform.h"

namespace kv {

namespace {

ObjectCache& cache() { return Platform::current().objectCache(KVPromo::kCacheName); }

// Returns a copy, and an empty object when nothing usable is stored, so callers can index and
// iterate without checks. Changes last only once passed to storeEntry.
Json cachedEntry() {
  const auto entry = cache().read(KVPromo::kCacheEntry);
  return entry && entry->is_object() ? *entry : Json::object();
}

void storeEntry(const Json& entry) {
  if (!cache().write(KVPromo::kCacheEntry, entry))
    Platform::current().logger().log("Could not write the promo cache");
}

}  // namespace

std::string KVPromo::configService() { return std::string(KVUser::kKeychainService) + ".promos.config"; }

std::string KVPromo::promosUrl() {
  const auto stored = Platform::current().secureStore().read(configService(), "promos_url");
  if (stored && stored->is_string() && !stored->get<std::string>().empty()) return stored->get<std::string>();
  return kDefaultPromosUrl;
}

std::optional<float> KVPromo::popupInterval() {
  const auto stored = Platform::current().secureStore().read(configService(), "popup_interval");
  if (!stored || !stored->is_number()) return std::nullopt;
  return stored->get<float>();
}

void KVPromo::cachePromos(const PromoMap& promos) {
  // An empty map leaves the cache untouched. Any other replaces the whole entry, dropping
  // campaigns that are not in it.
  if (promos.empty()) return;
  Json entry = Json::object();
  for (const auto& [token, promo] : promos)
    if (promo) entry[token] = promo->encode();
  storeEntry(entry);
}

std::optional<KVPromo::PromoMap> KVPromo::cachedPromos() {
  PromoMap promos;
  const Json entry = cachedEntry();
  // Items that do not decode are skipped. If none is left the result is no value, which getPromos
  // takes as a reason to download.
  for (const auto& [token, stored] : entry.items())
    if (auto promo = decode(stored)) promos[token] = promo;
  if (promos.empty()) return std::nullopt;
  return promos;
}

void KVPromo::cachePromo(const std::shared_ptr<KVPromo>& promo) {
  if (!promo || promo->token().empty()) return;
  // Reads, changes and rewrites the whole entry, so the other campaigns are kept, unlike in
  // cachePromos.
  Json entry = cachedEntry();
  entry[promo->token()] = promo->encode();
  storeEntry(entry);
}

std::shared_ptr<KVPromo> KVPromo::cachedPromo(const std::string& token) {
  if (token.empty()) return nullptr;
  // The temporary entry lives until the end of this statement, long enough for decode to build its
  // own campaign from it.
  return decode(jsonMember(cachedEntry(), token));
}

void KVPromo::clearCachedPromo(const std::string& token) {
  Json entry = cachedEntry();
  // Avoids rewriting the cache when the token is not in it.
  if (!entry.contains(token)) return;
  entry.erase(token);
  storeEntry(entry);
}

}  // namespace kv
