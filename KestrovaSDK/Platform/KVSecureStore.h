#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kv {

// The keychain of the client: one item per service name and key. Values are
// typed JSON (text values are JSON strings). Tokens live here, never in the
// user defaults or the cache.
class SecureStore {
 public:
  virtual ~SecureStore() = default;
  virtual std::optional<nlohmann::json> read(const std::string& service, const std::string& key) = 0;
  // Replaces any item of the same service and key; true when stored.
  virtual bool write(const std::string& service, const std::string& key,
                     const nlohmann::json& value) = 0;
  // True when an item was there and is gone; false when none was stored or
  // the removal failed.
  virtual bool remove(const std::string& service, const std::string& key) = 0;
  // The keys stored under the service, in ascending order.
  virtual std::vector<std::string> keys(const std::string& service) = 0;
};

// In memory only (tests, and hosts that keep nothing).
class MemorySecureStore : public SecureStore {
 public:
  std::optional<nlohmann::json> read(const std::string& service, const std::string& key) override;
  bool write(const std::string& service, const std::string& key, const nlohmann::json& value) override;
  bool remove(const std::string& service, const std::string& key) override;
  std::vector<std::string> keys(const std::string& service) override;
  // Makes every later write and remove fail (tests of failure paths).
  bool failWrites = false;

 private:
  nlohmann::json items = nlohmann::json::object();
};

// One JSON file per service name in a private folder (0700), each file 0600,
// written to a temporary file and renamed. Used where no Secret Service answers.
class FileSecureStore : public SecureStore {
 public:
  explicit FileSecureStore(std::string folder);
  std::optional<nlohmann::json> read(const std::string& service, const std::string& key) override;
  bool write(const std::string& service, const std::string& key, const nlohmann::json& value) override;
  bool remove(const std::string& service, const std::string& key) override;
  std::vector<std::string> keys(const std::string& service) override;
  std::string fileFor(const std::string& service) const;

 private:
  nlohmann::json load(const std::string& service) const;
  bool store(const std::string& service, const nlohmann::json& items);
  std::string folder;
};

// The desktop's Secret Service through libsecret. Items carry the service,
// the key and a scope (the host's state folder), so that hosts with separate
// state folders do not share items.
class LibsecretStore : public SecureStore {
 public:
  explicit LibsecretStore(std::string scope);
  // Whether a Secret Service answers on the session bus now.
  static bool available();
  std::optional<nlohmann::json> read(const std::string& service, const std::string& key) override;
  bool write(const std::string& service, const std::string& key, const nlohmann::json& value) override;
  bool remove(const std::string& service, const std::string& key) override;
  std::vector<std::string> keys(const std::string& service) override;

 private:
  std::string scope;
};

}  // namespace kv
