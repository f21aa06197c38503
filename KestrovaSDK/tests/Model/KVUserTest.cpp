/*
 * Follows the current user through its life: built from attributes, saved to the secure store,
 * loaded again after a restart, used to sign requests and removed at log-out. KVUser::currentUser
 * returns the record held in memory and otherwise tries the stored "user" entry, which counts only
 * if it has a non-empty text token. Building a record makes it current without storing it, so
 * save() is a separate step. Tests write raw entries straight into the store to set up what a load
 * finds, and the request tests read the token back from the query the fake service received.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "KVServiceFixture.h"
#include "Model/KVFacebookService.h"
#include "Model/KVFeature.h"
#include "Model/KVUser.h"
#include "Platform/KVTestPlatform.h"
#include "support/KvTempDir.h"

namespace kv {
namespace {

// The store service that holds the "user" entry; tests use it to write and read that entry behind
// the class's back.
const char* const kService = KVUser::kKeychainService;

// Reads the store's file as raw text, so a leftover that a parsed read would not return can still
// be found.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A platform restart: a new test platform (no current user) over the same store.
TestPlatform& restartWith(const std::shared_ptr<SecureStore>& store) {
  // The store is swapped in before anyone asks for the current user, since that first lookup
  // already reads it.
  TestPlatform& platform = TestPlatform::installFresh();
  platform.setSecureStore(store);
  return platform;
}

TEST(KVUser, NothingStoredMeansNoUserAndNoSession) {
  EXPECT_EQ(KVUser::currentUser(), nullptr);
  SecureStore& store = TestPlatform::get().secureStore();
  store.write(kService, "user", Json{{"email", "a@b.io"}, {"email_verified", true}, {"access_token", ""}});
  EXPECT_EQ(KVUser::currentUser(), nullptr);
  EXPECT_EQ(KVUser::currentUser(), nullptr) << "an empty token is never a user, on a later call either";
  store.write(kService, "user", Json{{"email", "a@b.io"}, {"email_verified", true}});
  EXPECT_EQ(KVUser::currentUser(), nullptr);
  // Damaged entries must read as no user rather than throw: a text, a list, and a record whose
  // token is a number.
  for (const Json& broken : {Json("text"), Json::array({1, 2}), Json{{"access_token", 7}}}) {
    store.write(kService, "user", broken);
    EXPECT_EQ(KVUser::currentUser(), nullptr) << broken.dump();
  }
}

TEST(KVUser, SavedUserComesBackAfterARestartFromTheFileStore) {
  kvtest::TempDir scratch;
  auto store = std::make_shared<FileSecureStore>(scratch.file("secure"));
  restartWith(store);
  // Two entries do not come back as written: email_verified is 1 here and returns as true, and the
  // unknown nickname is dropped.
  const Json attributes{{"userId", "u-1"},
                        {"email", "jo@example.com"},
                        {"email_verified", 1},
                        {"access_token", "SVC-TOKEN"},
                        {"access_token_expires", 1900000000.0},
                        {"auth_provider", "facebook"},
                        {"auth_provider_token", "NET-TOKEN"},
                        {"auth_provider_token_expires", 1900000500.5},
                        {"nickname", "ignored"}};
  auto user = KVUser::makeCurrent(attributes);
  EXPECT_TRUE(user->save());

  // The new platform has no current user, so the next lookup must build one from the file. That is
  // why the loaded record is a different object from the saved one.
  restartWith(store);
  auto loaded = KVUser::currentUser();
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, user);
  EXPECT_EQ(KVUser::currentUser(), loaded) << "the loaded record is current from then on";
  EXPECT_EQ(loaded->userId(), "u-1");
  EXPECT_EQ(loaded->email(), "jo@example.com");
  EXPECT_TRUE(loaded->email_verified());
  EXPECT_EQ(loaded->access_token(), "SVC-TOKEN");
  EXPECT_EQ(loaded->access_token_expires(), 1900000000.0);
  EXPECT_EQ(loaded->auth_provider(), "facebook");
  EXPECT_EQ(loaded->auth_provider_token(), "NET-TOKEN");
  EXPECT_EQ(loaded->auth_provider_token_expires(), 1900000500.5);
  Json expected = attributes;
  expected.erase("nickname");
  expected["email_verified"] = true;
  EXPECT_EQ(loaded->toDictionary(), expected);

  // Unset fields are left out instead of being written as empty texts or zeros.
  const Json bare = KVUser::makeCurrent(Json{{"email", "x@y.io"}})->toDictionary();
  EXPECT_EQ(bare, (Json{{"email", "x@y.io"}, {"email_verified", false}})) << "only set keys, and always the flag";
}

TEST(KVUser, AnOldStoredPasswordIsScrubbedWhenTheUserLoads) {
  kvtest::TempDir scratch;
  auto store = std::make_shared<FileSecureStore>(scratch.file("secure"));
  restartWith(store);
  store->write(kService, "user", Json{{"email", "jo@example.com"}, {"password", "hunter2"}, {"access_token", "T0"}});
  // Proves that the password really is readable in the file at first; without this the later
  // searches could pass for nothing.
  ASSERT_NE(readFile(store->fileFor(kService)).find("hunter2"), std::string::npos);

  auto user = KVUser::currentUser();
  ASSERT_NE(user, nullptr);
  EXPECT_FALSE(user->toDictionary().contains("password"));
  // Nobody called save(), so loading alone must have rewritten the file. The token has to survive
  // that rewrite.
  const std::string raw = readFile(store->fileFor(kService));
  EXPECT_EQ(raw.find("hunter2"), std::string::npos) << raw;
  EXPECT_EQ(raw.find("password"), std::string::npos) << raw;
  EXPECT_NE(raw.find("T0"), std::string::npos);
}

TEST(KVUser, BuildingARecordMakesItCurrentEvenUnsaved) {
  auto first = KVUser::makeCurrent(Json{{"email", "a@b.io"}, {"access_token", "A"}});
  EXPECT_EQ(KVUser::currentUser(), first);
  // This record has no token and still becomes current: the token is demanded of a stored entry,
  // not of a record built in memory.
  auto second = KVUser::initWithAttributes(Json{{"email", "c@d.io"}});
  EXPECT_EQ(KVUser::currentUser(), second);
  EXPECT_FALSE(TestPlatform::get().secureStore().read(kService, "user"));
}

TEST(KVUser, SessionValidityFollowsTokensVerificationAndExpiry) {
  // The manual clock stands still, so an expiry of exactly now can be tested.
  const double now = TestPlatform::get().manualClock().now();
  // The e-mail session needs a non-empty address and the verified flag, and ignores the service
  // token. The social session needs a non-empty provider token whose expiry is missing or still
  // ahead: now + 60 passes, now itself does not. The whole session is valid when either one holds
  // and the service token is not empty, so a verified address without a token gives true, false,
  // false.
  const struct {
    const char* label;
    Json attributes;
    bool email, social, valid;
  } cases[] = {
      {"verified e-mail with token", {{"email", "a@b.io"}, {"email_verified", true}, {"access_token", "T"}}, true, false, true},
      {"unverified e-mail with token", {{"email", "a@b.io"}, {"email_verified", false}, {"access_token", "T"}}, false, false, false},
      {"verified e-mail, no token", {{"email", "a@b.io"}, {"email_verified", true}}, true, false, false},
      {"verified, empty token", {{"email", "a@b.io"}, {"email_verified", true}, {"access_token", ""}}, true, false, false},
      {"verified flag as text number", {{"email", "a@b.io"}, {"email_verified", "1"}, {"access_token", "T"}}, true, false, true},
      {"empty e-mail", {{"email", ""}, {"email_verified", true}, {"access_token", "T"}}, false, false, false},
      {"social, no expiry", {{"auth_provider_token", "N"}, {"access_token", "T"}}, false, true, true},
      {"social, expiry ahead", {{"auth_provider_token", "N"}, {"auth_provider_token_expires", now + 60}, {"access_token", "T"}}, false, true, true},
      {"social, expiry now", {{"auth_provider_token", "N"}, {"auth_provider_token_expires", now}, {"access_token", "T"}}, false, false, false},
      {"social, expired", {{"auth_provider_token", "N"}, {"auth_provider_token_expires", now - 1}, {"access_token", "T"}}, false, false, false},
      {"social, no service token", {{"auth_provider_token", "N"}}, false, true, false},
      {"empty social token", {{"auth_provider_token", ""}, {"access_token", "T"}}, false, false, false},
  };
  for (const auto& c : cases) {
    const auto user = KVUser::makeCurrent(c.attributes);
    EXPECT_EQ(user->isEmailSessionValid(), c.email) << c.label;
    EXPECT_EQ(user->isSocialSessionValid(), c.social) << c.label;
    EXPECT_EQ(user->isSessionValid(), c.valid) << c.label;
  }
}

TEST(KVUser, LogoutEndsTheSocialSessionForgetsTheUserAndRemovesTheStoredOne) {
  TestPlatform& platform = TestPlatform::get();
  // Opens the one fake social session whose close count is followed below.
  KVFacebookService::initWithAppKey(std::nullopt, {"email"});
  ASSERT_EQ(platform.fakeSocialLogin().created.size(), 1u);

  auto user = KVUser::makeCurrent(Json{{"email", "a@b.io"}, {"access_token", "T"}});
  ASSERT_TRUE(user->save());
  // The result tells whether a stored user was removed, which is why the record is saved first.
  EXPECT_TRUE(user->logout());
  EXPECT_EQ(platform.fakeSocialLogin().created[0]->closeCount, 1);
  EXPECT_EQ(KVUser::currentUser(), nullptr);
  EXPECT_FALSE(platform.secureStore().read(kService, "user"));
  EXPECT_TRUE(platform.log().contains("[Kestrova] Successfully signed off from Facebook"));

  // Nothing stored: false, yet the social session still ends and no user is left.
  auto again = KVUser::makeCurrent(Json{{"email", "a@b.io"}, {"access_token", "T"}});
  EXPECT_FALSE(again->logout());
  // The same social session is closed a second time, so its count goes from 1 to 2.
  EXPECT_EQ(platform.fakeSocialLogin().created[0]->closeCount, 2);
  EXPECT_EQ(KVUser::currentUser(), nullptr);
}

TEST(KVUser, FailedStoreWritesAreReportedAndLeaveTheRecordInMemory) {
  TestPlatform& platform = TestPlatform::get();
  auto user = KVUser::makeCurrent(Json{{"email", "a@b.io"}, {"access_token", "T"}});
  platform.memorySecureStore().failWrites = true;
  // The failed write is reported by the result alone, and the record stays current.
  EXPECT_FALSE(user->save());
  EXPECT_EQ(KVUser::currentUser(), user);
  // Nothing reached the store, so log-out has no entry to remove and returns false as well.
  EXPECT_FALSE(user->logout());
}

// Gives the request tests a suite of their own, because GoogleTest does not let TEST and TEST_F
// share one suite name.
class KVUserRequests : public kvtest::KVServiceTest {};

TEST_F(KVUserRequests, RequestsCarryTheStoredUsersTokenOnlyWhenItHasOne) {
  service.route("GET", "features", json("[]"));
  // Runs one whole download and returns the query the service saw. The handler writes into a
  // local, so the wait has to come before the return. The signature is checked each time, with and
  // without a token in the query.
  auto download = [this] {
    kvtest::Captured<std::optional<KVFeature::FeatureMap>> outcome;
    KVFeature::getFeatures(outcome.handler());
    waitForOnce(outcome);
    EXPECT_TRUE(service.lastRequest().signatureValid);
    return service.lastRequest().queryParams;
  };
  EXPECT_EQ(download().count("access_token"), 0u) << "no user";

  SecureStore& store = platform->secureStore();
  store.write(kService, "user", Json{{"email", "a@b.io"}, {"access_token", ""}});
  EXPECT_EQ(download().count("access_token"), 0u) << "a stored user without a token";

  // Earlier lookups found no usable user, yet this entry is picked up: a miss is not remembered,
  // and the store is read again for the next request.
  store.write(kService, "user", Json{{"email", "a@b.io"}, {"access_token", "STORED-T"}});
  EXPECT_EQ(download().at("access_token"), "STORED-T") << "the stored user is loaded for the request";
  EXPECT_NE(KVUser::currentUser(), nullptr);

  // Log-out clears both the record in memory and the stored entry; if the entry stayed, the next
  // request would load it and send the token again.
  KVUser::currentUser()->logout();
  EXPECT_EQ(download().count("access_token"), 0u) << "after log-out";
}

}  // namespace
}  // namespace kv
