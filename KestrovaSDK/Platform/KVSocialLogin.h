#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/KVError.h"

namespace kv {

// What the client needs of a social network's login client and of an OAuth
// web dialog. The desktop build ships "unavailable" implementations; tests
// use the scriptable fakes of the test platform.

enum class SocialSessionState {
  Created,             // fresh, never opened
  CreatedTokenLoaded,  // created with a cached token
  Opening,
  Open,
  OpenTokenExtended,
  ClosedLoginFailed,
  Closed,
};

bool isOpenState(SocialSessionState state);

struct SocialTokenData {
  std::string accessToken;
  std::optional<double> expiresAt;  // seconds since the epoch
};

class SocialSession {
 public:
  using OpenHandler = std::function<void(std::shared_ptr<SocialSession>, SocialSessionState,
                                         const std::optional<Error>&)>;
  virtual ~SocialSession() = default;
  virtual SocialSessionState state() const = 0;
  bool isOpen() const { return isOpenState(state()); }
  // Opens without a login interface (a cached token).
  virtual void open(OpenHandler handler) = 0;
  virtual void closeAndClearTokenInformation() = 0;
  virtual SocialTokenData tokenData() const = 0;
};

class SocialLoginClient {
 public:
  virtual ~SocialLoginClient() = default;
  virtual bool available() const = 0;
  virtual std::shared_ptr<SocialSession> createSession(const std::vector<std::string>& permissions) = 0;
  // Opens the client's active session with read permissions; the handler runs
  // on the main queue, possibly more than once as the state changes.
  virtual void openActiveSession(const std::vector<std::string>& permissions, bool allowLoginUi,
                                 SocialSession::OpenHandler handler) = 0;
  virtual std::shared_ptr<SocialSession> activeSession() = 0;
};

class OAuthWebDialogDelegate {
 public:
  virtual ~OAuthWebDialogDelegate() = default;
  virtual void dialogDidLogin(const std::string& accessToken, std::optional<double> expiresAt) = 0;
  virtual void dialogDidNotLogin(bool cancelled) = 0;
};

class OAuthWebDialog {
 public:
  virtual ~OAuthWebDialog() = default;
  virtual bool available() const = 0;
  // Shows the dialog for the address and parameters; it answers the delegate
  // once, on the main queue.
  virtual void show(const std::string& url, const std::map<std::string, std::string>& parameters,
                    std::weak_ptr<OAuthWebDialogDelegate> delegate) = 0;
};

// The desktop's: no social network client. Opening a session fails with the
// error below (posted to the main queue).
class UnavailableSocialLoginClient : public SocialLoginClient {
 public:
  static constexpr long ERROR_CODE = 3;
  static constexpr const char* ERROR_TEXT = "Social login is not available on this system";
  bool available() const override { return false; }
  std::shared_ptr<SocialSession> createSession(const std::vector<std::string>& permissions) override;
  void openActiveSession(const std::vector<std::string>& permissions, bool allowLoginUi,
                         SocialSession::OpenHandler handler) override;
  std::shared_ptr<SocialSession> activeSession() override;

 private:
  std::shared_ptr<SocialSession> active;
};

// The desktop's: no embedded web view. Answers "not logged in" (not cancelled).
class UnavailableOAuthWebDialog : public OAuthWebDialog {
 public:
  bool available() const override { return false; }
  void show(const std::string& url, const std::map<std::string, std::string>& parameters,
            std::weak_ptr<OAuthWebDialogDelegate> delegate) override;
};

// Scriptable fakes (tests). The login client answers openActiveSession with
// the scripted state, token and error; the dialog with the scripted answer.
class FakeSocialSession : public SocialSession,
                          public std::enable_shared_from_this<FakeSocialSession> {
 public:
  SocialSessionState state() const override { return current; }
  void open(OpenHandler handler) override;
  void closeAndClearTokenInformation() override;
  SocialTokenData tokenData() const override { return token; }
  SocialSessionState current = SocialSessionState::Created;
  SocialTokenData token;
  int closeCount = 0;
};

class FakeSocialLoginClient : public SocialLoginClient {
 public:
  bool available() const override { return true; }
  std::shared_ptr<SocialSession> createSession(const std::vector<std::string>& permissions) override;
  void openActiveSession(const std::vector<std::string>& permissions, bool allowLoginUi,
                         SocialSession::OpenHandler handler) override;
  std::shared_ptr<SocialSession> activeSession() override { return active; }

  // The next openActiveSession: the state it reaches, its token, an error.
  SocialSessionState nextState = SocialSessionState::Open;
  SocialTokenData nextToken{"social-token", std::nullopt};
  std::optional<Error> nextError;
  // A cached token for sessions made by createSession.
  bool cachedToken = false;
  std::vector<std::vector<std::string>> openRequests;
  std::shared_ptr<FakeSocialSession> active;
  std::vector<std::shared_ptr<FakeSocialSession>> created;
};

class FakeOAuthWebDialog : public OAuthWebDialog {
 public:
  bool available() const override { return true; }
  void show(const std::string& url, const std::map<std::string, std::string>& parameters,
            std::weak_ptr<OAuthWebDialogDelegate> delegate) override;

  // The scripted answer: a token logs in, none answers "not logged in".
  std::optional<SocialTokenData> answer = SocialTokenData{"dialog-token", std::nullopt};
  bool cancelled = true;
  struct Shown {
    std::string url;
    std::map<std::string, std::string> parameters;
  };
  std::vector<Shown> shown;
};

}  // namespace kv
