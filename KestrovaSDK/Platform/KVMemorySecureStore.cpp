/*
 * Keeps secrets in nested JSON, first by service and then by key, so they last only as long as the
 * store.
 */
#include "Platform/KVSecureStore.h"

namespace kv {

std::optional<nlohmann::json> MemorySecureStore::read(const std::string& service,
                                                      const std::string& key) {
  auto s = items.find(service);
  if (s == items.end()) return std::nullopt;
  auto k = s->find(key);
  if (k == s->end()) return std::nullopt;
  return *k;
}

bool MemorySecureStore::write(const std::string& service, const std::string& key,
                              const nlohmann::json& value) {
  // With failWrites set, write and remove fail without changing anything, while read and keys go
  // on working.
  if (failWrites) return false;
  items[service][key] = value;
  return true;
}

bool MemorySecureStore::remove(const std::string& service, const std::string& key) {
  if (failWrites) return false;
  auto s = items.find(service);
  if (s == items.end()) return false;
  // Erasing the last key leaves an empty object under the service, so keys then gives an empty
  // list.
  return s->erase(key) > 0;
}

std::vector<std::string> MemorySecureStore::keys(const std::string& service) {
  std::vector<std::string> result;
  auto s = items.find(service);
  if (s == items.end()) return result;
  for (auto it = s->begin(); it != s->end(); ++it) result.push_back(it.key());
  return result;
}

}  // namespace kv
