#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kv {

// A memory-and-disk cache of archived objects (JSON values) by key. With a
// folder, each entry is also one JSON file there, replaced by an atomic
// rename, so the contents outlive the process; without one it is memory only.
class ObjectCache {
 public:
  explicit ObjectCache(std::string folder = "");
  std::optional<nlohmann::json> read(const std::string& key);
  // Replaces the entry; true when it is kept (in memory always, on disk when
  // the cache has a folder and the file was written).
  bool write(const std::string& key, const nlohmann::json& value);
  bool remove(const std::string& key);
  // Forgets the memory copy only (the next read goes to disk).
  void forgetMemory();
  const std::string& folder() const { return directory; }

 private:
  std::string fileFor(const std::string& key) const;
  std::string directory;
  std::mutex mutex;
  std::map<std::string, nlohmann::json> memory;
};

}  // namespace kv
