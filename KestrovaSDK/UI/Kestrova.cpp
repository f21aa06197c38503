/*
 * Holds the one shared client and runs its session start, main screen and push-token registration.
 * A start settles key, secret and theme from the arguments and the plist, then hands the
 * credentials and a session callback to the shared REST client, which also carries the token
 * requests. Start a session before registering a token, because the start is what gives that REST
 * client its credentials.
 */
#include "UI/Kestrova.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>

#include "Model/KVFacebookService.h"
#include "Model/KVFeature.h"
#include "Model/KVSession.h"
#include "Net/KVRestClient.h"
#include "Platform/KVPlatform.h"
#include "Platform/KVPlist.h"
#include "UI/KVPresenter.h"
#include "UI/KVThemeManager.h"
#include "UI/KVViewController.h"

// The social network's numeric identifier of this application (web-dialog mode);
// a build may set its own.
#ifndef KV_SOCIAL_APP_ID
#define KV_SOCIAL_APP_ID "100000000000000"
#endif

namespace kv {

namespace {

// The slot may be empty. The reset hook and the notification observer look here, so neither
// creates a client by asking for one.
std::unique_ptr<Kestrova>& instance() {
  static std::unique_ptr<Kestrova> client;
  return client;
}

Logger& log() { return Platform::current().logger(); }

// A token in the log: its first and last four characters.
std::string masked(const std::string& token) {
  // Eight characters or fewer become stars, since the first and last four would show the whole
  // token. The ten characters abcdefghij give abcd...ghij.
  if (token.size() <= 8) return std::string(token.size(), '*');
  return token.substr(0, 4) + "..." + token.substr(token.size() - 4);
}

}  // namespace

Kestrova::Kestrova() : session_(KVSession::forThisDevice()) {}

Kestrova::~Kestrova() {
  // The static slot may be destroyed at exit, when no platform is installed any more.
  if (Platform::isInstalled()) Platform::current().notificationCenter().removeObserver(this);
}

Kestrova& Kestrova::sharedClient() {
  // The hook is added once, while the client may be made many times: a reset empties the slot and
  // the next call fills it again.
  static std::once_flag hookOnce;
  std::call_once(hookOnce, [] { Platform::addResetHook([] { instance().reset(); }); });
  static std::mutex creating;
  // Callers arriving together must not each create a client, as the second would destroy the first
  // while it is in use.
  std::lock_guard<std::mutex> hold(creating);
  if (!instance()) instance().reset(new Kestrova());
  return *instance();
}

void Kestrova::startSessionWithAPIKey(const std::string& apiKey, const std::string& apiSecret, const Json& params) {
  log().log("Initializing kestrova");
  std::string key = apiKey, secret = apiSecret;
  bool useSdk = false;
  std::string theme;
  if (params.is_object()) {
    auto sdk = params.find("UseFacebookSDK");
    if (sdk != params.end() && sdk->is_boolean()) useSdk = sdk->get<bool>();
    auto name = params.find("DisplayTheme");
    if (name != params.end() && name->is_string()) theme = name->get<std::string>();
  }

  std::optional<Json> config = plist::readFile(Platform::current().resourceDir() + "/kestrova.plist");
  if (config && config->is_object()) {
    log().log("Using external config");
    // Only a text value present in the plist replaces the one in hand, so a plist with api_key
    // alone keeps the secret from the arguments.
    auto text = [&](const char* name, std::string& into) {
      if (config->contains(name) && (*config)[name].is_string()) into = (*config)[name].get<std::string>();
    };
    text("api_key", key);
    text("api_secret", secret);
    text("DisplayTheme", theme);
  }

  // Every other non-empty name, even a misspelt polartheme, selects NightTheme; with no name the
  // theme manager is left alone.
  if (!theme.empty()) KVThemeManager::initializeWithThemeName(theme == "PolarTheme" ? "PolarTheme" : "NightTheme");

  Kestrova& client = sharedClient();
  KVRestClient& rest = KVRestClient::sharedClient();
  rest.setApiKey(key);
  rest.setApiSecret(secret);
  // The callback below shares ownership of this record, so the record outlasts a reset of the
  // client.
  std::shared_ptr<KVSession> session = client.session_;
  // A host may have set no record: the requests then go without device facts.
  rest.setSession([session] { return session ? session->fields() : KVSessionFields{}; });

  configureSocialLogin(useSdk);

  // One observer however often the session starts.
  NotificationCenter& centre = Platform::current().notificationCenter();
  centre.removeObserver(&client, PROMO_DISMISSED);
  centre.addObserver(&client, PROMO_DISMISSED, [](const Notification& n) {
    // Looks in the slot instead of calling sharedClient, so a notification after a reset does not
    // make a new client.
    if (instance()) instance()->promoDismissed(n);
  });
  log().log("Client Initialized");
}

void Kestrova::configureSocialLogin(bool useSdk) {
  // The social network's own client takes no application key; the web dialog does.
  std::optional<std::string> appKey;
  if (!useSdk) appKey = KV_SOCIAL_APP_ID;
  KVFacebookService::initWithAppKey(appKey, {"email"});
}

void Kestrova::showKestrovaFromViewController(KVScreen& host) {
  log().log("Launching Kestrova dialog");
  auto container = std::make_shared<KVViewController>();
  // The container's pointer is weak, so replacing the client's delegate later may leave an open
  // screen without one.
  container->kestrovaDelegate = delegate_;
  KVPresentation how;
  how.style = KVPresentationStyle::FormSheet;
  host.present(container, how, true);
}

bool Kestrova::isFeatureUnlocked(const std::string& uniqueId) const { return KVFeature::isFeatureUnlocked(uniqueId); }

long Kestrova::featureUsageLeft(const std::string& uniqueId) const { return KVFeature::featureUsageLeft(uniqueId); }

void Kestrova::registerForRemoteNotifications() {
  log().log("Remote notifications are not available on this system");
}

std::string Kestrova::tokenText(const std::vector<uint8_t>& token) {
  // Every byte in order as two lower-case hex digits (32 bytes give 64 digits).
  std::string text;
  // Room for two digits and the closing zero. Padding writes byte 0x0a as 0a, so every byte takes
  // two places.
  char pair[3];
  for (uint8_t byte : token) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

std::string Kestrova::tokenText(const std::string& token) {
  std::string text = token;
  // toupper needs a value in the unsigned char range; a plain char may be negative.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  // Brackets go only from the ends, spaces from everywhere: <00ff 10ab> becomes 00FF10AB. Text of
  // brackets alone becomes empty.
  size_t first = text.find_first_not_of("<>");
  size_t last = text.find_last_not_of("<>");
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

void Kestrova::registerAPNSDeviceToken(const std::vector<uint8_t>& token, std::function<void()> success,
                                       std::function<void(const Error&)> failure) {
  std::string text = tokenText(token);
  log().log("registering device token: " + masked(text));
  sendDeviceToken(text, std::move(success), std::move(failure));
}

void Kestrova::registerAPNSDeviceToken(const std::string& token, std::function<void()> success,
                                       std::function<void(const Error&)> failure) {
  // The raw text is masked here, before it is normalised, so <00ff 10ab> is logged as <00f...0ab>.
  log().log("registering device token: " + masked(token));
  sendDeviceToken(tokenText(token), std::move(success), std::move(failure));
}

void Kestrova::sendDeviceToken(const std::string& text, std::function<void()> success,
                               std::function<void(const Error&)> failure) {
  // The token is one path segment, whatever characters it holds.
  KVRestClient::sharedClient().sendRequest(
      "PUT", "devices/register_token/" + KVRestClient::pathSegment(text), {{"token", text}},
      [success, failure](const Json& answer, const std::optional<Error>& error) {
        // An answer leads to either failure or success, not both. Each is tested first because
        // calling an empty std::function throws.
        if (error) {
          log().log("Failed to register device token: " + error->description);
          if (failure) failure(*error);
          return;
        }
        log().log("Registration Success: " + answer.dump());
        if (success) success();
      });
}

}  // namespace kv
