// E-mail sign-up and login against the fake service on loopback.
#include <gtest/gtest.h>

#include "Model/KVEmailLoginService.h"
#include "KVServiceFixture.h"
#include "Model/KVUser.h"

namespace kv {
namespace {

// The space, ampersand and equals sign all have a meaning in a form body, and the last letter is
// not ASCII, so the password only arrives intact if the client escapes it. The plain prefix "p4ss"
// looks the same with or without escaping, which lets the log check find it either way.
const char* const kPassword = "p4ss w&rd=é";

using Outcome = kvtest::Captured<std::shared_ptr<KVUser>>;

class KVEmailLogin : public kvtest::KVServiceTest {
 protected:
  // Runs one sign-up or login to its end. The outcome is filled in after the service call has
  // returned, so the wait has to come before the return, or the tests would get a copy with
  // neither user nor error.
  Outcome run(bool signup, const std::string& email) {
    Outcome outcome;
    KVEmailLoginService& service = KVEmailLoginService::sharedInstance();
    if (signup)
      service.signupUserWithEmail(email, kPassword, outcome.handler());
    else
      service.loginUserWithEmail(email, kPassword, outcome.handler());
    EXPECT_EQ(outcome.calls, 0) << "never inside the call";
    waitForOnce(outcome);
    return outcome;
  }

  // Reads the stored record directly rather than through KVUser, so the tests see what was really
  // written and not what the object in memory holds.
  std::optional<Json> stored() { return platform->secureStore().read(KVUser::kKeychainService, "user"); }

  // Scans the whole log so far, so call it last in a test. Callers pass the access tokens in play;
  // the password is checked in every call.
  void expectNoSecretsLogged(const std::vector<std::string>& tokens) {
    for (const std::string& line : platform->log().lines()) {
      EXPECT_EQ(line.find("p4ss"), std::string::npos) << line;
      for (const std::string& token : tokens) EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
  }
};

TEST_F(KVEmailLogin, LoginSendsTheFormAndKeepsAVerifiedUserWithoutThePassword) {
  // The answer has no email, so the address expected on the user below can only come from the
  // login argument. The "extra" field is there to be dropped.
  service.route("POST", "users/login", json(R"({"access_token":"T1-SECRET","email_verified":true,"extra":1})"));
  const Outcome outcome = run(false, "jo@example.com");
  ASSERT_EQ(outcome.error, std::nullopt);
  ASSERT_NE(outcome.value, nullptr);

  const kvtest::RecordedRequest request = service.lastRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "users/login");
  EXPECT_TRUE(request.signatureValid);
  EXPECT_EQ(request.query, "");
  EXPECT_EQ(request.bodyParams.at("email"), "jo@example.com");
  EXPECT_EQ(request.bodyParams.at("password"), kPassword);
  // A signed-in user's token would travel with the login, as the failed-login test below shows.
  EXPECT_EQ(request.bodyParams.count("access_token"), 0u) << "no user was signed in";

  EXPECT_EQ(KVUser::currentUser(), outcome.value);
  EXPECT_EQ(outcome.value->email(), "jo@example.com");
  EXPECT_TRUE(outcome.value->isEmailSessionValid());
  EXPECT_TRUE(outcome.value->isSessionValid());
  // Comparing the whole object means that a stored password, or the unknown "extra" field, would
  // fail here too.
  EXPECT_EQ(stored(), (Json{{"email", "jo@example.com"}, {"email_verified", true}, {"access_token", "T1-SECRET"}}));
  EXPECT_TRUE(logged("[Kestrova] logging in user with email jo@example.com"));
  EXPECT_TRUE(logged("[Kestrova] Successfully logged in user: jo@example.com"));
  expectNoSecretsLogged({"T1-SECRET"});
}

TEST_F(KVEmailLogin, SignupAnswersBecomeUsersByTheReadingRules) {
  // Text "1" counts as verified and the number 0 does not. A numeric token reads as no token, an
  // array is no flag, and an answer that is an array gives the same user as an empty object.
  const struct {
    const char* answer;
    std::optional<std::string> token;
    bool verified;
  } cases[] = {
      {"{}", std::nullopt, false},
      {R"({"access_token":"T2","email_verified":"1"})", "T2", true},
      {R"({"access_token":"T3","email_verified":0})", "T3", false},
      {R"({"access_token":42,"email_verified":[true]})", std::nullopt, false},
      {R"([{"access_token":"T4"}])", std::nullopt, false},
  };
  for (const auto& c : cases) {
    service.route("POST", "users", json(c.answer));
    const Outcome outcome = run(true, "new@example.com");
    ASSERT_NE(outcome.value, nullptr) << c.answer;
    EXPECT_EQ(outcome.value->access_token(), c.token) << c.answer;
    EXPECT_EQ(outcome.value->email_verified(), c.verified) << c.answer;
    // Both parts are needed: T3 has a token but is not verified, so its session is not valid.
    EXPECT_EQ(outcome.value->isSessionValid(), c.token && c.verified) << c.answer;
    // The user of the previous pass is still current when a pass starts, so this also shows that
    // each sign-up replaces it.
    EXPECT_EQ(KVUser::currentUser(), outcome.value) << c.answer;
    ASSERT_TRUE(stored()) << c.answer;
    EXPECT_FALSE(stored()->contains("password")) << c.answer;
    EXPECT_EQ(service.lastRequest().path, "users");
    EXPECT_TRUE(service.lastRequest().signatureValid);
  }
  EXPECT_TRUE(logged("[Kestrova] Signing up user with email new@example.com"));
  EXPECT_TRUE(logged("[Kestrova] Successfully signed up user: new@example.com"));
  expectNoSecretsLogged({"T2", "T3"});
}

TEST_F(KVEmailLogin, AFailedLoginKeepsThePreviousUserWhoseTokenItCarried) {
  auto previous = KVUser::makeCurrent(Json{{"email", "old@example.com"}, {"email_verified", true}, {"access_token", "T0-OLD"}});
  // Being current does not by itself prove that a record was stored; the save puts T0-OLD where
  // the check after the failure looks for it.
  ASSERT_TRUE(previous->save());
  // The answers are used in order: the refusal serves the first login, the success the second.
  service.routeSequence("POST", "users/login",
                        {json(R"({"error":"Invalid credentials"})", 401), json(R"({"access_token":"T5","email_verified":true})")});

  const Outcome failed = run(false, "jo@example.com");
  EXPECT_EQ(failed.value, nullptr);
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->domain, kErrorDomain);
  EXPECT_EQ(failed.error->description, "Invalid credentials");
  EXPECT_EQ(service.lastRequest().bodyParams.at("access_token"), "T0-OLD");
  EXPECT_EQ(KVUser::currentUser(), previous);
  EXPECT_EQ(jsonText(*stored(), "access_token"), "T0-OLD");
  EXPECT_TRUE(logged("[Kestrova] Failed to sign in user with server: Invalid credentials"));

  // The same call now succeeds, which shows that the refusal left nothing behind that blocks a
  // retry, and that the old user gives way only to a successful login.
  const Outcome next = run(false, "jo@example.com");
  ASSERT_NE(next.value, nullptr);
  EXPECT_EQ(KVUser::currentUser(), next.value);
  EXPECT_EQ(jsonText(*stored(), "access_token"), "T5");
  expectNoSecretsLogged({"T0-OLD", "T5"});
}

}  // namespace
}  // namespace kv
