/*
 * Logs a user in through Facebook and exchanges the provider's token for a user of the service.
 * The app key chooses the way: without one the platform's login client opens a session, with one a
 * web dialog is shown and answers through the dialogDid… methods. A successful login of either
 * kind ends in finishLogin(), which posts the token, makes and saves the current user and calls
 * the handler. The shared instance holds the key, permissions, session and dialog handler, so key
 * and permissions must be set before a session is made or a login begins.
 */
#include "Model/KVFacebookService.h"

#include <mutex>

#include "Model/KVRecordFields.h"
#include "Net/KVRestClient.h"
#include "Platform/KVPlatform.h"

namespace kv {

namespace {

std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}

// Read and written only while sharedMutex() is held.
std::shared_ptr<KVFacebookService>& sharedSlot() {
  static std::shared_ptr<KVFacebookService> shared;
  return shared;
}

// A separator goes in only once there is text before it: "a" and "b" with "," give "a,b", and an
// empty list gives "".
std::string joined(const std::vector<std::string>& texts, const char* separator) {
  std::string out;
  for (const std::string& text : texts) {
    if (!out.empty()) out += separator;
    out += text;
  }
  return out;
}

}  // namespace

// Callers get their own shared pointer, so one who holds it keeps the old instance across a reset
// while the next call makes a new one. Ownership by shared_ptr is also what shared_from_this()
// needs in the login methods.
std::shared_ptr<KVFacebookService> KVFacebookService::sharedInstance() {
  static std::once_flag hooked;
  std::call_once(hooked, [] {
    Platform::addResetHook([] {
      std::lock_guard<std::mutex> lock(sharedMutex());
      sharedSlot().reset();
    });
  });
  std::lock_guard<std::mutex> lock(sharedMutex());
  if (!sharedSlot()) sharedSlot() = std::make_shared<KVFacebookService>();
  return sharedSlot();
}

// Sets up the shared instance, not a new one. The order matters: initSession() tests the key and
// hands the permissions to the session it creates.
void KVFacebookService::initWithAppKey(const std::optional<std::string>& appKey,
                                       const std::vector<std::string>& permissions) {
  auto service = sharedInstance();
  service->setAppKey(appKey);
  service->setPermissions(permissions);
  service->initSession();
}

// Does nothing when the web dialog is in use or a session is already open. Otherwise the old
// session is replaced, and one that starts out with a loaded token is opened at once. The empty
// callback is enough because isSessionOpen() asks the session itself.
void KVFacebookService::initSession() {
  if (appKey_) return;
  if (session_ && session_->isOpen()) return;
  session_ = Platform::current().socialLoginClient().createSession(permissions_);
  if (session_ && session_->state() == SocialSessionState::CreatedTokenLoaded)
    session_->open([](std::shared_ptr<SocialSession>, SocialSessionState, const std::optional<Error>&) {});
}

void KVFacebookService::fbAuthorizeWithCompletionHandler(LoginHandler completion) {
  // Tests whether a key is present, not what it holds: an empty string still selects the dialog,
  // and only nullopt selects the login client.
  if (appKey_)
    facebookWebDialogAuth(std::move(completion));
  else
    facebookSDKAuth(std::move(completion));
}

void KVFacebookService::facebookSDKAuth(LoginHandler completion) {
  SocialLoginClient& client = Platform::current().socialLoginClient();
  // Only a session still in the Created state is kept. One that has moved on, whether open, closed
  // or failed, is replaced before the login.
  if (!session_ || session_->state() != SocialSessionState::Created) session_ = client.createSession(permissions_);
  // The login client may report several states; the caller hears of the first
  // one that ends the login, and only of that one.
  auto answered = std::make_shared<bool>(false);
  // A weak pointer keeps a pending login from holding the service alive. If the service goes away
  // first, the callback returns without calling the completion.
  std::weak_ptr<KVFacebookService> weakSelf = shared_from_this();
  client.openActiveSession(
      permissions_, true,
      [weakSelf, answered, completion](std::shared_ptr<SocialSession> session, SocialSessionState state,
                                       const std::optional<Error>& error) {
        auto self = weakSelf.lock();
        // Each branch that ends the login sets the flag before it calls out, so a state reported
        // while the completion or the close is running stops here. States matching no branch leave
        // it false, and a later state can still end the login.
        if (!self || *answered) return;
        if (error) {
          *answered = true;
          Platform::current().logger().log("Facebook login client error: " + error->description);
          completion(nullptr, error);
        } else if (isOpenState(state)) {
          *answered = true;
          self->session_ = session;
          // A null session yields an empty token, and the exchange is still tried with it.
          const SocialTokenData token = session ? session->tokenData() : SocialTokenData{};
          self->finishLogin(token.accessToken, token.expiresAt, completion);
        } else if (state == SocialSessionState::ClosedLoginFailed) {
          *answered = true;
          // Closed before the completion runs, so a caller that tries again from inside its
          // handler starts after the token information has been cleared.
          if (auto active = Platform::current().socialLoginClient().activeSession())
            active->closeAndClearTokenInformation();
          completion(nullptr, Error::client(kLoginErrorCode, kLoginErrorText));
        }
      });
}

void KVFacebookService::facebookWebDialogAuth(LoginHandler completion) {
  // The dialog answers through methods of this object and not through a callback, so the handler
  // waits in a field. A second login started before the first is answered takes its place.
  loginHandler_ = std::move(completion);
  const std::map<std::string, std::string> parameters{
      {"display", "touch"},
      {"client_id", appKey_.value_or("")},
      {"scope", joined(permissions_, ",")},
      {"type", "user_agent"},
      {"sdk", "2"},
      {"redirect_uri", kDialogSuccessAddress},
  };
  Platform::current().webDialog().show(std::string(kDialogAddress) + "dialog/" + "oauth", parameters,
                                       shared_from_this());
}

void KVFacebookService::fbDialogLogin(const std::string& token, std::optional<KVDate> expirationDate) {
  // Works on a copy, so the running handler is unaffected if it starts another dialog login and
  // loginHandler_ is replaced. With no handler set, the token is dropped and no request is sent.
  LoginHandler handler = loginHandler_;
  if (!handler) return;
  finishLogin(token, expirationDate, handler);
}

void KVFacebookService::fbDialogNotLogin(bool cancelled) {
  if (loginHandler_) loginHandler_(nullptr, Error::client(kCancelledCode, kCancelledText));
}

void KVFacebookService::dialogDidLogin(const std::string& accessToken, std::optional<double> expiresAt) {
  fbDialogLogin(accessToken, expiresAt);
}

void KVFacebookService::dialogDidNotLogin(bool cancelled) { fbDialogNotLogin(cancelled); }

// The provider's token and its expiry are carried along in the callback, because only the
// service's access token and the e-mail address are taken from the answer. On an error no user is
// made and the current one is not touched.
void KVFacebookService::finishLogin(const std::string& token, std::optional<KVDate> expires,
                                    LoginHandler completion) {
  authorizeProviderWithServer(
      kProvider, token,
      [token, expires, completion](std::optional<std::string> accessToken, std::optional<std::string> email,
                                   std::optional<Error> error) {
        if (error) {
          completion(nullptr, error);
          return;
        }
        Platform::current().logger().log("Successfully authorized user with facebook " + email.value_or("") + ": ");
        Json attributes = Json::object();
        attributes["auth_provider"] = kProvider;
        // An empty token leaves the attribute out, so the user's record does not hold an empty
        // string as a token.
        if (!token.empty()) attributes["auth_provider_token"] = token;
        record::put(attributes, "auth_provider_token_expires", expires);
        record::put(attributes, "access_token", accessToken);
        record::put(attributes, "email", email);
        auto user = KVUser::makeCurrent(attributes);
        // Saved before the completion runs, so the caller's handler already works with the stored
        // user.
        user->save();
        completion(user, std::nullopt);
      });
}

// Trades a provider's token for the service's own. A successful answer may still lack the access
// token or the address, so handlers must tell failure by the error and not by a missing value.
void KVFacebookService::authorizeProviderWithServer(const std::string& provider, const std::string& token,
                                                    ExchangeHandler handler) {
  KVUser::installAccessTokenSource();
  KVRestClient::sharedClient().sendRequest(
      "POST", "tokens", {{"auth_provider", provider}, {"auth_provider_token", token}},
      [handler](const Json& answer, const std::optional<Error>& error) {
        if (error) {
          Platform::current().logger().log("Failed to authorize user with server: " + error->description);
          handler(std::nullopt, std::nullopt, error);
          return;
        }
        const std::optional<std::string> accessToken = record::text(answer, "access_token");
        const std::optional<std::string> email = record::text(answer, "email");
        Platform::current().logger().log("Authorized user with server");
        handler(accessToken, email, std::nullopt);
      });
}

// initSession() makes no session when there is an app key, so this answers true without checking
// that a login took place. Otherwise the session decides, and no session means false.
bool KVFacebookService::isSessionOpen() const {
  if (appKey_) return true;
  return session_ && session_->isOpen();
}

// Signing off follows the way of logging in: with an app key the cookies whose domain contains
// "facebook" are removed, else the session's token information is cleared. With neither key nor
// session only the log line is written. The current KVUser is left alone.
void KVFacebookService::closeSession() {
  if (appKey_) {
    Platform::current().cookieStore().removeWhereDomainContains("facebook");
  } else if (session_) {
    session_->closeAndClearTokenInformation();
  }
  Platform::current().logger().log("Successfully signed off from Facebook");
}

}  // namespace kv
