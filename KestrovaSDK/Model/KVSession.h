#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Net/KVRestClient.h"

namespace kv {

class KVUser;

// The facts about this device and the host app that every request to the
// service carries. Each field is read and written by itself under a lock.
class KVSession {
 public:
  using Attributes = std::map<std::string, std::string>;

  // The client's own version, sent as "sdk_version".
  static constexpr const char* kSdkVersion = "0.9.6";

  // Builds the record from its construction map: "deviceId", "device_model",
  // "package_name", "version_name", "firmware_version", "country" and
  // "sdk_version"; a missing key leaves its field empty.
  explicit KVSession(const Attributes& attributes);
  static std::shared_ptr<KVSession> initWithAttributes(const Attributes& attributes);

  // The construction map of this device: the device id, the model name, the
  // system version, the host's bundle identifier and version, the locale and
  // the client version; a fact that is empty is left out.
  static Attributes deviceAttributes();
  // The record of this device, as the entry class builds it once.
  static std::shared_ptr<KVSession> forThisDevice();

  std::string deviceId() const;
  std::string device_model() const;
  std::string package_name() const;
  std::string version_name() const;
  std::string firmware_version() const;
  std::string country() const;
  std::string sdk_version() const;

  // A user record the host may hang on the session; nothing in the client
  // fills it (requests read the current user instead).
  // The facts the REST client sends with every request.
  KVSessionFields fields() const;

  std::shared_ptr<KVUser> user() const;
  void setUser(std::shared_ptr<KVUser> user);

 private:
  mutable std::mutex mutex_;
  std::string deviceId_;
  std::string deviceModel_;
  std::string packageName_;
  std::string versionName_;
  std::string firmwareVersion_;
  std::string country_;
  std::string sdkVersion_;
  std::shared_ptr<KVUser> user_;
};

}  // namespace kv
