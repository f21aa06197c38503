/*
 * Gathers the facts about the device and the host app into one record that can be read from
 * several threads. deviceAttributes collects them into a map, and the constructor copies the known
 * keys into fields. After that the texts no longer change; the user is the one field with a
 * setter. Each read takes the mutex and returns a copy, so no caller holds a reference into the
 * record.
 */
#include "Model/KVSession.h"

#include "Model/KVUtilities.h"
#include "Platform/KVPlatform.h"

namespace kv {

namespace {

// Uses find because the map is const and operator[] would need to insert; a missing key reads as
// an empty text.
std::string take(const KVSession::Attributes& attributes, const char* key) {
  const auto it = attributes.find(key);
  return it == attributes.end() ? std::string() : it->second;
}

}  // namespace

KVSession::KVSession(const Attributes& attributes)
    : deviceId_(take(attributes, "deviceId")),
      deviceModel_(take(attributes, "device_model")),
      packageName_(take(attributes, "package_name")),
      versionName_(take(attributes, "version_name")),
      firmwareVersion_(take(attributes, "firmware_version")),
      country_(take(attributes, "country")),
      sdkVersion_(take(attributes, "sdk_version")) {}

std::shared_ptr<KVSession> KVSession::initWithAttributes(const Attributes& attributes) {
  return std::make_shared<KVSession>(attributes);
}

KVSession::Attributes KVSession::deviceAttributes() {
  const HostInfo& host = Platform::current().hostInfo();
  const Attributes facts{
      {"deviceId", KVUtilities::deviceId()},
      {"device_model", KVUtilities::deviceModel()},
      {"firmware_version", host.osVersion},
      {"package_name", host.bundleId},
      {"version_name", host.version},
      {"country", host.locale},
      {"sdk_version", kSdkVersion},
  };
  Attributes attributes;
  // Leaving out empty facts loses nothing for the record, since take gives an empty text for a
  // missing key.
  for (const auto& [key, value] : facts)
    if (!value.empty()) attributes[key] = value;
  return attributes;
}

std::shared_ptr<KVSession> KVSession::forThisDevice() { return initWithAttributes(deviceAttributes()); }

std::string KVSession::deviceId() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return deviceId_;
}

std::string KVSession::device_model() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return deviceModel_;
}

std::string KVSession::package_name() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return packageName_;
}

std::string KVSession::version_name() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return versionName_;
}

std::string KVSession::firmware_version() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return firmwareVersion_;
}

std::string KVSession::country() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return country_;
}

std::string KVSession::sdk_version() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sdkVersion_;
}

// Copies the seven texts under one lock. It must read the members directly: the getters lock the
// same mutex, which is not recursive, so calling them here would deadlock.
KVSessionFields KVSession::fields() const {
  std::lock_guard<std::mutex> lock(mutex_);
  KVSessionFields fields;
  fields.deviceId = deviceId_;
  fields.deviceModel = deviceModel_;
  fields.firmwareVersion = firmwareVersion_;
  fields.packageName = packageName_;
  fields.versionName = versionName_;
  fields.sdkVersion = sdkVersion_;
  fields.country = country_;
  return fields;
}

// The returned pointer shares ownership, so the user stays alive for the caller even if setUser
// replaces it meanwhile.
std::shared_ptr<KVUser> KVSession::user() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return user_;
}

void KVSession::setUser(std::shared_ptr<KVUser> user) {
  std::lock_guard<std::mutex> lock(mutex_);
  user_ = std::move(user);
}

}  // namespace kv
