#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Model/KVUser.h"
#include "Platform/KVError.h"
#include "Platform/KVSocialLogin.h"

namespace kv {

// Signs a user in through the social network and trades the network's token
// for one of the service, from which it builds the current user. Two modes,
// fixed when the client starts: with an application key, the network's web
// dialog; without one, the network's own login client. Both come from the
// platform context (the desktop build has neither and answers with an error).
class KVFacebookService : public OAuthWebDialogDelegate,
                          public std::enable_shared_from_this<KVFacebookService> {
 public:
  using LoginHandler = std::function<void(std::shared_ptr<KVUser>, std::optional<Error>)>;
  using ExchangeHandler = std::function<void(std::optional<std::string> accessToken,
                                             std::optional<std::string> email, std::optional<Error>)>;

  // The network's mobile web dialog and its fixed success address.
  static constexpr const char* kDialogAddress = "https://m.facebook.com/";
  static constexpr const char* kDialogSuccessAddress = "fbconnect://success";
  static constexpr const char* kProvider = "facebook";

  static constexpr long kLoginErrorCode = 1;
  static constexpr const char* kLoginErrorText = "Facebook login error, try again";
  static constexpr long kCancelledCode = 2;
  static constexpr const char* kCancelledText = "Facebook Login Cancelled";

  static std::shared_ptr<KVFacebookService> sharedInstance();
  // Sets the mode (an application key: web dialog; none: login client) and
  // the read permissions of the shared instance, then prepares its session.
  static void initWithAppKey(const std::optional<std::string>& appKey, const std::vector<std::string>& permissions);

  // Client mode: keeps a fresh session of the login client, opened at once
  // when it carries a cached token. Web-dialog mode: nothing.
  void initSession();
  // Logs in by the mode's flow; the completion runs once, on the main queue.
  void fbAuthorizeWithCompletionHandler(LoginHandler completion);
  void facebookSDKAuth(LoginHandler completion);
  void facebookWebDialogAuth(LoginHandler completion);
  // The web dialog's answers.
  void fbDialogLogin(const std::string& token, std::optional<KVDate> expirationDate);
  void fbDialogNotLogin(bool cancelled);
  // Trades a network token for the service's access token and e-mail.
  void authorizeProviderWithServer(const std::string& provider, const std::string& token, ExchangeHandler handler);

  // Web-dialog mode: always; client mode: whether the kept session is open.
  bool isSessionOpen() const;
  // Ends the social session: the network's cookies (web dialog) or the kept
  // session (login client).
  void closeSession();

  const LoginHandler& loginHandler() const { return loginHandler_; }
  void setLoginHandler(LoginHandler handler) { loginHandler_ = std::move(handler); }
  const std::optional<std::string>& appKey() const { return appKey_; }
  void setAppKey(const std::optional<std::string>& key) { appKey_ = key; }
  const std::vector<std::string>& permissions() const { return permissions_; }
  void setPermissions(const std::vector<std::string>& permissions) { permissions_ = permissions; }
  const std::shared_ptr<SocialSession>& session() const { return session_; }
  void setSession(std::shared_ptr<SocialSession> session) { session_ = std::move(session); }

  // OAuthWebDialogDelegate
  void dialogDidLogin(const std::string& accessToken, std::optional<double> expiresAt) override;
  void dialogDidNotLogin(bool cancelled) override;

  KVFacebookService() = default;

 private:
  // Exchanges the token and builds, saves and hands over the social user.
  void finishLogin(const std::string& token, std::optional<KVDate> expires, LoginHandler completion);

  LoginHandler loginHandler_;
  std::optional<std::string> appKey_;
  std::vector<std::string> permissions_;
  std::shared_ptr<SocialSession> session_;
};

}  // namespace kv
