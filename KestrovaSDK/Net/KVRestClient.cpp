/*
 * Builds signed requests, hands them to the platform's transport and turns each result into an
 * answer or an error. sendRequest() gets its request from buildRequest(), which merges, signs and
 * encodes the parameters; the completion then runs interpret() and passes the outcome to the
 * handler. The shared client, the address override and the token source are process-wide and
 * guarded by one mutex, which is released before calling the platform or the token source. Key,
 * secret and session source belong to one client and have no lock, so set them before other
 * threads send.
 */
#include "Net/KVRestClient.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "Net/KVCurlTransport.h"
#include "Net/KVRequestSigner.h"
#include "Platform/KVFiles.h"
#include "Platform/KVPlatform.h"
#include "Platform/KVPlist.h"

namespace kv {

namespace {

// Guards the three statics below. It is not recursive: code holding it must not call anything that
// takes it again, such as accessTokenSource().
std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unique_ptr<KVRestClient>& sharedInstance() {
  static std::unique_ptr<KVRestClient> client;
  return client;
}

std::string& baseOverride() {
  static std::string url;
  return url;
}

std::function<std::string()>& tokenSource() {
  static std::function<std::string()> source;
  return source;
}

std::string configuredBaseURL() {
  std::string path = files::join(Platform::current().resourceDir(), "kestrova.plist");
  if (files::exists(path)) {
    std::string error;
    auto config = plist::readFile(path, &error);
    if (!config) {
      Platform::current().logger().log("Ignoring kestrova.plist: " + error);
    } else {
      // A missing or non-text "kv_url" reads as "", so it falls through to the default just as an
      // absent file does.
      std::string url = jsonText(*config, "kv_url");
      if (!url.empty()) return url;
    }
  }
  return KVRestClient::DEFAULT_BASE_URL;
}

// Enough of a persistent identifier to tell devices apart in a log, not to
// track one.
std::string masked(const std::string& id) {
  // An identifier of four bytes or fewer would be shown whole by the line below, so only the
  // ellipsis is logged.
  if (id.size() <= 4) return id.empty() ? "(none)" : "…";
  return id.substr(0, 4) + "…";
}

std::string lowerTrimmed(const std::string& text) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t");
  std::string out = text.substr(start, end - start + 1);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

KVRestClient& KVRestClient::sharedClient() {
  static std::once_flag hooked;
  // Once only, or each later call would add another hook.
  std::call_once(hooked, [] {
    Platform::addResetHook([] {
      std::lock_guard<std::mutex> inner(sharedMutex());
      sharedInstance().reset();
      baseOverride().clear();
    });
  });
  {
    std::lock_guard<std::mutex> lock(sharedMutex());
    if (sharedInstance()) return *sharedInstance();
  }
  // Made without the lock: reading the configuration and logging reach the
  // platform, whose reset takes this lock in turn.
  std::string url;
  {
    std::lock_guard<std::mutex> lock(sharedMutex());
    url = baseOverride();
  }
  if (url.empty()) url = configuredBaseURL();
  auto made = std::make_unique<KVRestClient>(url);
  std::lock_guard<std::mutex> lock(sharedMutex());
  // Another thread may have stored its client while this one was being built. The first one stored
  // stays and the other is destroyed, so both callers get the same object.
  if (!sharedInstance()) sharedInstance() = std::move(made);
  return *sharedInstance();
}

void KVRestClient::setBaseURLOverride(const std::string& url) {
  std::lock_guard<std::mutex> lock(sharedMutex());
  baseOverride() = url;
  // Destroys the client, so references from an earlier sharedClient() call must not be used again.
  // The next client starts without key, secret and session, which have to be set anew.
  sharedInstance().reset();
}

void KVRestClient::setAccessTokenSource(std::function<std::string()> source) {
  std::lock_guard<std::mutex> lock(sharedMutex());
  tokenSource() = std::move(source);
}

std::function<std::string()> KVRestClient::accessTokenSource() {
  std::lock_guard<std::mutex> lock(sharedMutex());
  return tokenSource();
}

KVRestClient::KVRestClient(const std::string& baseURL) : base(baseURL) {
  // empty() is tested first because back() on an empty string is undefined. buildRequest() relies
  // on the final slash when it appends a path, so paths are given without a leading one.
  if (base.empty() || base.back() != '/') base += '/';
  std::string reason;
  if (!CurlTransport::addressAllowed(base, &reason)) {
    Platform::current().logger().log("The service address is refused: " + reason);
  }
}

KVParams KVRestClient::prepareParams(const KVParams& params) const {
  KVParams out = params;
  if (!key.empty()) out["api_key"] = key;
  out["platform"] = "ios";
  KVSessionFields fields;
  if (session) fields = session();
  // An empty fact is not written, so a caller's own value under that name stays; a non-empty one
  // replaces it.
  auto put = [&out](const char* name, const std::string& value) {
    if (!value.empty()) out[name] = value;
  };
  put("device_guid", fields.deviceId);
  put("model", fields.deviceModel);
  put("firmware_version", fields.firmwareVersion);
  put("package_name", fields.packageName);
  put("version_name", fields.versionName);
  put("sdk_version", fields.sdkVersion);
  put("country", fields.country);
  std::function<std::string()> source;
  {
    std::lock_guard<std::mutex> lock(sharedMutex());
    // Copied under the lock and called after it is released: a source that itself used the shared
    // client would otherwise deadlock, and a replacement set meanwhile cannot destroy the one
    // being called.
    source = tokenSource();
  }
  if (source) put("access_token", source());
  Platform::current().logger().log("device id: " + masked(fields.deviceId));
  return out;
}

std::string KVRestClient::sign(const KVParams& params) const {
  return signer::signature(params, secret);
}

std::string KVRestClient::signature(const KVParams& params) {
  return sharedClient().sign(params);
}

std::string KVRestClient::pathSegment(const std::string& text) {
  // "." and ".." are path steps, not names: keep them names.
  if (text == ".") return "%2E";
  if (text == "..") return "%2E%2E";
  // percentEncode() leaves dots alone, which is why the two cases above are needed. A slash is
  // escaped: "a/b" becomes "a%2Fb".
  return form::percentEncode(text);
}

bool KVRestClient::isJsonMediaType(const std::string& contentType) {
  // Without a ';' find() gives npos and substr() takes the whole text. "Application/JSON;
  // charset=utf-8" becomes "application/json".
  std::string type = lowerTrimmed(contentType.substr(0, contentType.find(';')));
  return type == "application/json" || type == "text/json" || type == "text/javascript";
}

HttpRequest KVRestClient::buildRequest(const std::string& method, const std::string& path,
                                       const KVParams& params) const {
  KVParams prepared = prepareParams(params);
  // Signed after the common parameters are in and before encoding, so the signature covers the raw
  // values of the full set. A parameter added or changed below this line would no longer match it.
  prepared["api_sig"] = sign(prepared);
  HttpRequest request;
  request.method = method;
  request.url = base + path;
  request.headers.push_back({"Accept", "application/json"});
  std::string encoded = form::encode(prepared);
  if (method == "GET") {
    // A path that brings its own query is continued with '&'. Those earlier parameters are not
    // part of the signed set.
    request.url += (path.find('?') == std::string::npos ? "?" : "&") + encoded;
  } else {
    request.headers.push_back({"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"});
    request.body = encoded;
  }
  return request;
}

// Tries the accepted case first (2xx with a JSON media type), then sorts what is left by whether
// there is a body. A blank body gives a transport error with the status; any other gives a client
// error whose text comes from the body if possible. For example, 422 with {"error":"Bad name"}
// gives code 422 and "Bad name", and 404 without a body gives "Request failed with status 404".
std::pair<Json, std::optional<Error>> KVRestClient::interpret(const HttpResult& result) {
  if (!result.response) {
    Error error = result.error ? *result.error
                               : Error{kTransportErrorDomain, 0, CONNECT_FAILED_TEXT};
    return {Json(), error};
  }
  const HttpResponse& response = *result.response;
  bool blank = response.body.find_first_not_of(" \t\r\n") == std::string::npos;
  bool accepted = response.status >= 200 && response.status <= 299 &&
                  isJsonMediaType(response.contentType);
  if (accepted) {
    if (blank) return {Json(), Error::client(500, CONNECT_FAILED_TEXT)};
    auto decoded = parseJson(response.body);
    if (decoded && !decoded->is_null()) return {std::move(*decoded), std::nullopt};
    // A literal null counts as a failure, since the handler takes a null answer to mean that there
    // is an error.
    if (decoded) return {Json(), Error::client(500, CONNECT_FAILED_TEXT)};
    // Not JSON after all: a refusal with a body, as below.
  }
  if (blank) {
    // A 2xx status can only get here with a media type that was not accepted, because the accepted
    // blank answer has returned above; hence the text names the type.
    std::string text = response.status >= 200 && response.status <= 299
                           ? "Request failed: unacceptable content type \"" +
                                 response.contentType + "\" (" + std::to_string(response.status) + ")"
                           : "Request failed with status " + std::to_string(response.status);
    return {Json(), Error{kTransportErrorDomain, response.status, text}};
  }
  auto decoded = parseJson(response.body);
  std::string text = UNKNOWN_ERROR_TEXT;
  // parseJson() gives none for both malformed and too deep text, so the depth is measured again to
  // tell them apart. Malformed text keeps "Unknown error".
  if (!decoded && !nestedWithin(response.body)) {
    // Deeper than any answer of the service: refused unread, whatever the status.
    text = "The answer is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  } else if (decoded && decoded->is_object()) {
    if (jsonHasText(*decoded, "error")) {
      text = jsonText(*decoded, "error");
    } else if (jsonHasText(*decoded, "message")) {
      text = jsonText(*decoded, "message");
    }
  }
  return {Json(), Error::client(response.status, text)};
}

void KVRestClient::sendRequest(const std::string& method, const std::string& path,
                               const KVParams& params, Handler handler) {
  // Built before returning, so the session facts and the token are those of the moment of the
  // call, read on the caller's thread.
  HttpRequest request = buildRequest(method, path, params);
  // The completion holds nothing of this client: it may be gone by then.
  Platform::current().transport().send(request, [handler](const HttpResult& result) {
    auto outcome = interpret(result);
    if (handler) handler(outcome.first, outcome.second);
  });
}

}  // namespace kv
