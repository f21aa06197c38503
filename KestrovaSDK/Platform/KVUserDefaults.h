#pragma once

#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kv {

// The user-defaults store: a JSON object of preferences, kept in one file
// (written whole to a temporary file and renamed on each change) or in
// memory when no file is given. The file is read at the first use; one that
// cannot be used reads as empty (Platform/KVStateFile.h).
class UserDefaults {
 public:
  explicit UserDefaults(std::string file = "");
  std::optional<nlohmann::json> value(const std::string& key) const;
  double doubleValue(const std::string& key, double fallback = 0.0) const;
  std::string stringValue(const std::string& key) const;
  // True when kept (always in memory; on disk when the file was written).
  bool setValue(const std::string& key, const nlohmann::json& value);
  bool remove(const std::string& key);
  const std::string& file() const { return path; }

 private:
  void load() const;
  bool save();
  std::string path;
  mutable std::mutex mutex;
  mutable bool loaded = false;
  mutable nlohmann::json values = nlohmann::json::object();
};

}  // namespace kv
