/*
 * Keeps secrets as one JSON object file per service, with the secret's key as the member name.
 * Nothing is cached: each call loads the whole file, and a change writes the whole object back
 * through store.
 */
#include "Platform/KVSecureStore.h"

#include "Platform/KVFiles.h"
#include "Platform/KVStateFile.h"

namespace kv {

FileSecureStore::FileSecureStore(std::string folder) : folder(std::move(folder)) {}

std::string FileSecureStore::fileFor(const std::string& service) const {
  return files::join(folder, files::safeName(service) + ".json");
}

nlohmann::json FileSecureStore::load(const std::string& service) const {
  auto items = stateFile::read(fileFor(service), stateFile::Holds::object);
  // When the read gives nothing, an empty object stands in, so callers can search, add and erase
  // without a special case for a new service.
  return items ? std::move(*items) : nlohmann::json::object();
}

bool FileSecureStore::store(const std::string& service, const nlohmann::json& items) {
  // The folder is created on the first write, not in the constructor.
  if (!files::makeDirectories(folder, 0700)) return false;
  return stateFile::write(fileFor(service), items.dump(), 0600);
}

std::optional<nlohmann::json> FileSecureStore::read(const std::string& service,
                                                    const std::string& key) {
  auto items = load(service);
  auto it = items.find(key);
  if (it == items.end()) return std::nullopt;
  return *it;
}

bool FileSecureStore::write(const std::string& service, const std::string& key,
                            const nlohmann::json& value) {
  auto items = load(service);
  items[key] = value;
  return store(service, items);
}

bool FileSecureStore::remove(const std::string& service, const std::string& key) {
  auto items = load(service);
  // An absent key gives false and leaves the file alone.
  if (items.erase(key) == 0) return false;
  // Taking out the last key deletes the file instead of leaving an empty object behind.
  if (items.empty()) return files::remove(fileFor(service));
  return store(service, items);
}

std::vector<std::string> FileSecureStore::keys(const std::string& service) {
  std::vector<std::string> result;
  auto items = load(service);
  for (auto it = items.begin(); it != items.end(); ++it) result.push_back(it.key());
  return result;
}

}  // namespace kv
