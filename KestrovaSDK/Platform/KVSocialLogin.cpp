/*
 * Implements login sessions, login clients and web dialogs in two kinds: ones that turn requests
 * down and ones that replay answers scripted by a test. Both post their answers to the platform's
 * main queue instead of calling the handler or delegate directly. Handlers are captured by value,
 * while a dialog's delegate is held weakly and gets no answer if it is gone by then.
 */
#include "Platform/KVSocialLogin.h"

#include "Platform/KVPlatform.h"

namespace kv {

bool isOpenState(SocialSessionState state) {
  return state == SocialSessionState::Open || state == SocialSessionState::OpenTokenExtended;
}

namespace {

// Stays in the Created state even after open(), so isOpen() is false throughout; only the handler
// hears Closed, with a null session and the error.
class ClosedSession : public SocialSession {
 public:
  SocialSessionState state() const override { return SocialSessionState::Created; }
  void open(OpenHandler handler) override {
    Platform::current().mainQueue().post([handler] {
      handler(nullptr, SocialSessionState::Closed,
              Error::client(UnavailableSocialLoginClient::ERROR_CODE,
                            UnavailableSocialLoginClient::ERROR_TEXT));
    });
  }
  void closeAndClearTokenInformation() override {}
  SocialTokenData tokenData() const override { return {}; }
};

}  // namespace

std::shared_ptr<SocialSession> UnavailableSocialLoginClient::createSession(
    const std::vector<std::string>&) {
  active = std::make_shared<ClosedSession>();
  return active;
}

void UnavailableSocialLoginClient::openActiveSession(const std::vector<std::string>&, bool,
                                                     SocialSession::OpenHandler handler) {
  Platform::current().mainQueue().post([handler] {
    handler(nullptr, SocialSessionState::Closed,
            Error::client(ERROR_CODE, ERROR_TEXT));
  });
}

std::shared_ptr<SocialSession> UnavailableSocialLoginClient::activeSession() {
  if (!active) active = std::make_shared<ClosedSession>();
  return active;
}

void UnavailableOAuthWebDialog::show(const std::string&, const std::map<std::string, std::string>&,
                                     std::weak_ptr<OAuthWebDialogDelegate> delegate) {
  Platform::current().mainQueue().post([delegate] {
    if (auto d = delegate.lock()) d->dialogDidNotLogin(false);
  });
}

void FakeSocialSession::open(OpenHandler handler) {
  current = SocialSessionState::Open;
  // The posted task holds this strong reference, so the session lives until the handler has run.
  // shared_from_this() needs a session already owned by a shared_ptr, as those made by the fake
  // client are.
  std::shared_ptr<SocialSession> self = shared_from_this();
  Platform::current().mainQueue().post([handler, self] {
    handler(self, SocialSessionState::Open, std::nullopt);
  });
}

void FakeSocialSession::closeAndClearTokenInformation() {
  ++closeCount;
  current = SocialSessionState::Closed;
  token = {};
}

std::shared_ptr<SocialSession> FakeSocialLoginClient::createSession(const std::vector<std::string>&) {
  auto session = std::make_shared<FakeSocialSession>();
  // With cachedToken set, the session starts with a copy of nextToken; it is recorded in created
  // but does not become the active one.
  if (cachedToken) {
    session->current = SocialSessionState::CreatedTokenLoaded;
    session->token = nextToken;
  }
  created.push_back(session);
  return session;
}

void FakeSocialLoginClient::openActiveSession(const std::vector<std::string>& permissions, bool,
                                              SocialSession::OpenHandler handler) {
  openRequests.push_back(permissions);
  active = std::make_shared<FakeSocialSession>();
  active->current = nextState;
  if (isOpenState(nextState)) active->token = nextToken;
  // Copies fix the answer at request time: a test may set nextState for the following request
  // without changing the one still queued.
  auto session = active;
  auto state = nextState;
  auto error = nextError;
  Platform::current().mainQueue().post([handler, session, state, error] {
    handler(session, state, error);
  });
}

void FakeOAuthWebDialog::show(const std::string& url,
                              const std::map<std::string, std::string>& parameters,
                              std::weak_ptr<OAuthWebDialogDelegate> delegate) {
  shown.push_back({url, parameters});
  auto scripted = answer;
  bool wasCancelled = cancelled;
  Platform::current().mainQueue().post([delegate, scripted, wasCancelled] {
    auto d = delegate.lock();
    if (!d) return;
    // A scripted token wins over cancelled: with the defaults the dialog logs in with
    // "dialog-token" although cancelled is true.
    if (scripted) {
      d->dialogDidLogin(scripted->accessToken, scripted->expiresAt);
    } else {
      d->dialogDidNotLogin(wasCancelled);
    }
  });
}

}  // namespace kv
