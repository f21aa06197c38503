// Social login in both modes, over the test platform's fake login client and
// web dialog, with the token exchange against the fake service on loopback.
#include <gtest/gtest.h>

#include "KVServiceFixture.h"
#include "Model/KVFacebookService.h"
#include "Model/KVUser.h"

namespace kv {
namespace {

// Passing this key to initWithAppKey selects the web dialog; passing std::nullopt selects the
// login client. The key also has to turn up as client_id in the dialog's parameters.
const char* const kAppKey = "100200300400500";

using Outcome = kvtest::Captured<std::shared_ptr<KVUser>>;

class KVSocialLogin : public kvtest::KVServiceTest {
 protected:
  // Runs one login to its end on the shared instance. The mode and the fake's answer must be set
  // before this call, since the login consumes them, and the wait must precede the return so that
  // the copy holds the result.
  Outcome login() {
    Outcome outcome;
    KVFacebookService::sharedInstance()->fbAuthorizeWithCompletionHandler(outcome.handler());
    waitForOnce(outcome);
    return outcome;
  }

  // Covers the provider's token as well as the service's own; both pass through the login, and
  // neither may show up in any line.
  void expectTokensNotLogged(const std::vector<std::string>& tokens) {
    for (const std::string& line : platform->log().lines())
      for (const std::string& token : tokens) EXPECT_EQ(line.find(token), std::string::npos) << line;
  }
};

TEST_F(KVSocialLogin, WebDialogLoginTradesTheTokenAndKeepsASocialUser) {
  KVFacebookService::initWithAppKey(std::string(kAppKey), {"email"});
  EXPECT_TRUE(KVFacebookService::sharedInstance()->isSessionOpen()) << "the web dialog counts as open before any login";
  // The second member is the expiry. Leaving it empty here is what the checks for a missing expiry
  // date below depend on.
  platform->fakeWebDialog().answer = SocialTokenData{"FBT-NET", std::nullopt};
  // The dialog hands over only a token, so the email expected on the user has to come from this
  // answer.
  service.route("POST", "tokens", json(R"({"access_token":"S1-SVC","email":"e@x.io"})"));

  const Outcome outcome = login();
  ASSERT_EQ(outcome.error, std::nullopt);
  ASSERT_NE(outcome.value, nullptr);

  // An assertion and not an expectation, because the next line indexes the list.
  ASSERT_EQ(platform->fakeWebDialog().shown.size(), 1u);
  const auto& shown = platform->fakeWebDialog().shown[0];
  EXPECT_EQ(shown.url, "https://m.facebook.com/dialog/oauth");
  // The map is compared as a whole, so an added parameter fails the test just as a missing or
  // changed one does.
  EXPECT_EQ(shown.parameters, (std::map<std::string, std::string>{{"display", "touch"},
                                                                  {"client_id", kAppKey},
                                                                  {"scope", "email"},
                                                                  {"type", "user_agent"},
                                                                  {"sdk", "2"},
                                                                  {"redirect_uri", "fbconnect://success"}}));
  const kvtest::RecordedRequest request = service.lastRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "tokens");
  EXPECT_TRUE(request.signatureValid);
  EXPECT_EQ(request.bodyParams.at("auth_provider"), "facebook");
  // The token sent for the exchange is the one the dialog returned, while the user's access_token
  // further down is the one the service gave back for it. Mixing up the two would fail on one of
  // the checks.
  EXPECT_EQ(request.bodyParams.at("auth_provider_token"), "FBT-NET");

  EXPECT_EQ(KVUser::currentUser(), outcome.value);
  EXPECT_EQ(outcome.value->auth_provider(), "facebook");
  EXPECT_EQ(outcome.value->auth_provider_token(), "FBT-NET");
  EXPECT_EQ(outcome.value->auth_provider_token_expires(), std::nullopt);
  EXPECT_EQ(outcome.value->access_token(), "S1-SVC");
  EXPECT_EQ(outcome.value->email(), "e@x.io");
  EXPECT_TRUE(outcome.value->isSocialSessionValid()) << "no expiry date is a valid social session";
  EXPECT_TRUE(outcome.value->isSessionValid());
  const auto stored = platform->secureStore().read(KVUser::kKeychainService, "user");
  ASSERT_TRUE(stored);
  EXPECT_EQ(jsonText(*stored, "access_token"), "S1-SVC");
  EXPECT_TRUE(logged("[Kestrova] Successfully authorized user with facebook e@x.io: "));
  expectTokensNotLogged({"S1-SVC", "FBT-NET"});
}

TEST_F(KVSocialLogin, AWebDialogWithoutALoginIsACancelWhateverItsFlag) {
  KVFacebookService::initWithAppKey(std::string(kAppKey), {"email"});
  // A user is made current first, so that the last check can tell a cancel that leaves the user
  // alone from one that clears it.
  auto previous = KVUser::makeCurrent(Json{{"email", "a@b.io"}, {"access_token", "T0"}});
  platform->fakeWebDialog().answer = std::nullopt;
  // The missing answer alone decides the outcome: with the flag true or false, the caller gets the
  // same error with code 2.
  for (bool cancelled : {true, false}) {
    platform->fakeWebDialog().cancelled = cancelled;
    const Outcome outcome = login();
    EXPECT_EQ(outcome.value, nullptr);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->domain, kErrorDomain);
    EXPECT_EQ(outcome.error->code, 2);
    EXPECT_EQ(outcome.error->description, "Facebook Login Cancelled");
  }
  // Without a provider token there is nothing to trade, so neither pass may reach the service.
  EXPECT_EQ(service.totalHits(), 0u);
  EXPECT_EQ(KVUser::currentUser(), previous);
}

TEST_F(KVSocialLogin, LoginClientOpensTradesAndKeepsTheTokenExpiry) {
  KVFacebookService::initWithAppKey(std::nullopt, {"email"});
  auto facebook = KVFacebookService::sharedInstance();
  EXPECT_FALSE(facebook->isSessionOpen());
  // The expiry is taken from the manual clock, in seconds, and lies one hour ahead. The later jump
  // of 3601 seconds passes it by one second without any real waiting.
  const double expires = platform->manualClock().now() + 3600;
  platform->fakeSocialLogin().nextToken = SocialTokenData{"NET-2", expires};
  service.route("POST", "tokens", json(R"({"access_token":"SVC-2","email":"c@x.io"})"));

  const Outcome outcome = login();
  ASSERT_NE(outcome.value, nullptr);
  // One request with one list: the permissions given to initWithAppKey reach the client unchanged,
  // and the login opens the session once.
  EXPECT_EQ(platform->fakeSocialLogin().openRequests, (std::vector<std::vector<std::string>>{{"email"}}));
  EXPECT_EQ(service.lastRequest().bodyParams.at("auth_provider_token"), "NET-2");
  EXPECT_EQ(outcome.value->auth_provider_token_expires(), expires);
  EXPECT_EQ(outcome.value->access_token(), "SVC-2");
  EXPECT_TRUE(outcome.value->isSessionValid());
  EXPECT_TRUE(facebook->isSessionOpen());
  // The service exposes the client's own session object, not a separate one.
  EXPECT_EQ(facebook->session(), platform->fakeSocialLogin().active);

  platform->manualClock().advance(3601);
  EXPECT_FALSE(outcome.value->isSocialSessionValid()) << "an expired social token ends the session";
  expectTokensNotLogged({"SVC-2", "NET-2"});
}

// Fails the login at three successive points: the client's session state, an error from the
// client, and the service's refusal of the token. The steps share one fake client, so each must
// undo the previous setting before it adds its own.
TEST_F(KVSocialLogin, LoginClientFailuresReachTheCallerAndLeaveTheUser) {
  KVFacebookService::initWithAppKey(std::nullopt, {"email"});
  auto previous = KVUser::makeCurrent(Json{{"email", "a@b.io"}, {"access_token", "T0"}});
  FakeSocialLoginClient& client = platform->fakeSocialLogin();

  client.nextState = SocialSessionState::ClosedLoginFailed;
  Outcome failed = login();
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->code, 1);
  EXPECT_EQ(failed.error->description, "Facebook login error, try again");
  EXPECT_EQ(client.active->closeCount, 1) << "the token information is cleared";

  // With the state back to Open, the error set next is the only cause of failure, and its text
  // must reach the caller instead of the general message above.
  client.nextState = SocialSessionState::Open;
  client.nextError = Error{"socialDomain", 7, "network said no"};
  failed = login();
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->description, "network said no");
  EXPECT_TRUE(logged("network said no"));
  // Has to stand before the last step, which does contact the service. Up to here both failures
  // ended before any exchange.
  EXPECT_EQ(service.totalHits(), 0u);

  // With the client's error gone, the login gets as far as the exchange, and the 403 becomes the
  // cause.
  client.nextError.reset();
  service.route("POST", "tokens", json(R"({"error":"provider token invalid"})", 403));
  failed = login();
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->description, "provider token invalid");
  EXPECT_TRUE(logged("[Kestrova] Failed to authorize user with server: provider token invalid"));
  // Checked once at the end, so it covers all three failures.
  EXPECT_EQ(KVUser::currentUser(), previous);
}

TEST_F(KVSocialLogin, TheDesktopLoginClientAnswersUnavailable) {
  platform->setSocialLoginClient(std::make_shared<UnavailableSocialLoginClient>());
  KVFacebookService::initWithAppKey(std::nullopt, {"email"});
  const Outcome outcome = login();
  EXPECT_EQ(outcome.value, nullptr);
  ASSERT_TRUE(outcome.error);
  // The client's own code comes through to the caller, unlike the failed session state above,
  // which is reported as code 1.
  EXPECT_EQ(outcome.error->code, UnavailableSocialLoginClient::ERROR_CODE);
  EXPECT_EQ(service.totalHits(), 0u);
}

TEST_F(KVSocialLogin, SessionPreparationAndClosingFollowTheMode) {
  // Must be set before initWithAppKey, because the session is expected to open from the cached
  // token with no login call.
  platform->fakeSocialLogin().cachedToken = true;
  KVFacebookService::initWithAppKey(std::nullopt, {"email"});
  auto facebook = KVFacebookService::sharedInstance();
  // Polls, since the session may open a moment after the init call; the expectation that follows
  // gives the verdict.
  waitFor([&] { return facebook->isSessionOpen(); });
  EXPECT_TRUE(facebook->isSessionOpen()) << "a cached token opens the session at once";
  facebook->closeSession();
  EXPECT_FALSE(facebook->isSessionOpen());

  CookieStore& cookies = platform->cookieStore();
  // Two domains belong to the provider, one of them a subdomain with a leading dot, and one does
  // not. Closing in web dialog mode must remove the first two and spare example.org.
  for (const char* domain : {"facebook.com", ".m.facebook.com", "example.org"}) cookies.add(Cookie{"c", "v", domain});
  KVFacebookService::initWithAppKey(std::string(kAppKey), {"email"});
  // This pointer was taken before the second initWithAppKey, so the test relies on that call
  // switching the mode of the same shared instance.
  facebook->closeSession();
  ASSERT_EQ(cookies.cookies().size(), 1u);
  EXPECT_EQ(cookies.cookies()[0].domain, "example.org");
}

}  // namespace
}  // namespace kv
