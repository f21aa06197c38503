#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Model/KVUtilities.h"
#include "Net/KVJson.h"

namespace kv {

// The signed-in user of the client: built from the service's answer to an
// e-mail sign-up or login or to a social login, held as the process-wide
// current user and kept in the secure store so that it outlives a restart.
// The record never holds a password.
class KVUser {
 public:
  // The client's base service name in the secure store; the feature store and
  // the campaigns' configuration store append ".features" and ".promos.config".
  static constexpr const char* kKeychainService = "net.kestrova.sdk";
  // The key of the stored user under the base service.
  static constexpr const char* kStoredKey = "user";

  // Builds the record from an attribute map ("userId", "email",
  // "email_verified", "access_token", "access_token_expires", "auth_provider",
  // "auth_provider_token", "auth_provider_token_expires"; dates as seconds
  // since 1970) and makes it the current user, replacing the previous one.
  // Other keys are ignored.
  static std::shared_ptr<KVUser> makeCurrent(const Json& attributes);
  static std::shared_ptr<KVUser> initWithAttributes(const Json& attributes) { return makeCurrent(attributes); }

  // The current user; when none is set, the stored one (which then becomes
  // current), unless it lacks an access token. A stored record that still
  // carries an old password is saved again without it.
  static std::shared_ptr<KVUser> currentUser();

  // Makes the REST client send the current user's access token with every
  // request. Done when this file's code is linked in and before every request
  // of the records and logins; other senders call it first.
  static void installAccessTokenSource();

  // A confirmed e-mail address.
  bool isEmailSessionValid() const;
  // A social-network token that has not expired (no expiry: it has not).
  bool isSocialSessionValid() const;
  // Either session, and an access token of the service.
  bool isSessionValid() const;

  // The attribute map: every key whose field is set, and "email_verified".
  Json toDictionary() const;
  // Writes the stored form, replacing an earlier one; true when the store took it.
  bool save() const;
  // Ends the social session, forgets the current user and removes the stored
  // one; true when a stored record was removed.
  bool logout();

  bool email_verified() const { return emailVerified_; }
  const std::optional<std::string>& userId() const { return userId_; }
  const std::optional<std::string>& email() const { return email_; }
  const std::optional<std::string>& access_token() const { return accessToken_; }
  std::optional<KVDate> access_token_expires() const { return accessTokenExpires_; }
  const std::optional<std::string>& auth_provider() const { return authProvider_; }
  const std::optional<std::string>& auth_provider_token() const { return authProviderToken_; }
  std::optional<KVDate> auth_provider_token_expires() const { return authProviderTokenExpires_; }

 private:
  explicit KVUser(const Json& attributes);

  bool emailVerified_ = false;
  std::optional<std::string> userId_;
  std::optional<std::string> email_;
  std::optional<std::string> accessToken_;
  std::optional<KVDate> accessTokenExpires_;
  std::optional<std::string> authProvider_;
  std::optional<std::string> authProviderToken_;
  std::optional<KVDate> authProviderTokenExpires_;
};

}  // namespace kv
