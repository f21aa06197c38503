#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Net/KVFormEncoding.h"
#include "Net/KVHttpTransport.h"
#include "Net/KVJson.h"
#include "Platform/KVError.h"

namespace kv {

// The device facts sent with every request, each only when not empty. The
// session start hands the client a source of them (the device session record).
struct KVSessionFields {
  std::string deviceId;         // "device_guid"
  std::string deviceModel;      // "model"
  std::string firmwareVersion;  // "firmware_version"
  std::string packageName;      // "package_name"
  std::string versionName;      // "version_name"
  std::string sdkVersion;       // "sdk_version"
  std::string country;          // "country"
};

// The only way the client talks to its service: adds the common parameters,
// signs the set, sends it (the query of a GET, the form body of a PUT or
// POST), decodes the JSON answer and turns every failure into an error.
class KVRestClient {
 public:
  // Runs exactly once, later, on the main queue: an answer and no error, or
  // a null answer and an error.
  using Handler = std::function<void(const Json& answer, const std::optional<Error>& error)>;

  static constexpr const char* DEFAULT_BASE_URL = "https://api.kestrova.example/api/v1/";
  static constexpr const char* CONNECT_FAILED_TEXT = "Couldn't connect to server";
  static constexpr const char* UNKNOWN_ERROR_TEXT = "Unknown error";

  // The shared client, made on first use with the base address of the
  // override, else "kv_url" of the host's kestrova.plist (in the platform's
  // resource folder), else the built-in default.
  static KVRestClient& sharedClient();
  // A host's address for the service (kvhost --base-url); forgets the shared
  // client so the next use makes one with it. "" removes the override.
  static void setBaseURLOverride(const std::string& url);
  // Process-wide source of the signed-in user's access token ("" for none);
  // the user record installs it.
  // It is process-wide: Platform::resetForTesting() keeps it.
  static void setAccessTokenSource(std::function<std::string()> source);
  static std::function<std::string()> accessTokenSource();

  // initWithBaseURL: a missing final "/" is added. An address that is not
  // https, except on loopback, is kept but every request to it fails.
  explicit KVRestClient(const std::string& baseURL);

  const std::string& baseURL() const { return base; }
  const std::string& apiKey() const { return key; }
  void setApiKey(const std::string& value) { key = value; }
  const std::string& apiSecret() const { return secret; }
  void setApiSecret(const std::string& value) { secret = value; }
  void setSession(std::function<KVSessionFields()> source) { session = std::move(source); }

  // The caller's parameters with the common ones added (they win).
  KVParams prepareParams(const KVParams& params) const;
  // The signature with the shared client's secret.
  static std::string signature(const KVParams& params);
  std::string sign(const KVParams& params) const;
  // Returns at once; the handler runs later on the main queue.
  void sendRequest(const std::string& method, const std::string& path, const KVParams& params,
                   Handler handler);

  // A path segment made of service or deep-link data, percent-encoded so it
  // cannot add segments or a query ("../x" stays one segment, and "." or ".."
  // stay names, not steps).
  static std::string pathSegment(const std::string& text);
  // "application/json", "text/json" or "text/javascript", parameters ignored.
  static bool isJsonMediaType(const std::string& contentType);
  // The answer or error a transport result gives (the acceptance rule and
  // the error texts).
  static std::pair<Json, std::optional<Error>> interpret(const HttpResult& result);
  // The request that sendRequest would send (for tests and tools).
  HttpRequest buildRequest(const std::string& method, const std::string& path,
                           const KVParams& params) const;

 private:
  std::string base;
  std::string key;
  std::string secret;
  std::function<KVSessionFields()> session;
};

}  // namespace kv
