/*
 * Looks up JSON values in memory first and then, when there is a folder, in one file per key. One
 * mutex covers both, so disk work also holds up other callers.
 */
#include "Platform/KVObjectCache.h"

#include "Platform/KVFiles.h"
#include "Platform/KVStateFile.h"

namespace kv {

ObjectCache::ObjectCache(std::string folder) : directory(std::move(folder)) {}

std::string ObjectCache::fileFor(const std::string& key) const {
  return files::join(directory, files::safeName(key) + ".json");
}

std::optional<nlohmann::json> ObjectCache::read(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex);
  auto it = memory.find(key);
  if (it != memory.end()) return it->second;
  if (directory.empty()) return std::nullopt;
  // A damaged entry reads as missing (and is logged once).
  auto value = stateFile::read(fileFor(key));
  // Only a found value is remembered; a missing key is looked for on disk again at each read.
  if (value) memory[key] = *value;
  return value;
}

bool ObjectCache::write(const std::string& key, const nlohmann::json& value) {
  std::lock_guard<std::mutex> lock(mutex);
  // Memory is updated first, so after a failed disk write the result is false but read still gives
  // the new value.
  memory[key] = value;
  if (directory.empty()) return true;
  return files::makeDirectories(directory, 0700) &&
         stateFile::write(fileFor(key), value.dump(), 0600);
}

bool ObjectCache::remove(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex);
  memory.erase(key);
  if (directory.empty()) return true;
  return files::remove(fileFor(key));
}

void ObjectCache::forgetMemory() {
  std::lock_guard<std::mutex> lock(mutex);
  // Without a folder there is no other copy, so this loses the entries for good.
  memory.clear();
}

}  // namespace kv
