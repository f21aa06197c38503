// kv_fake_service as a user runs it: a scenario file in, signed requests
// answered over a real socket, a record of what came, clear errors for a
// scenario that is not valid.
#include <gtest/gtest.h>

#include <fstream>

#include "Net/KVCurlTransport.h"
#include "Net/KVRestClient.h"
#include "Platform/KVFiles.h"
#include "Platform/KVTestPlatform.h"
#include "support/KvProgram.h"
#include "support/RunningFakeService.h"

#ifdef KV_FAKE_SERVICE_PATH

using kv::Json;

namespace {

std::string scenario(const std::string& name) {
  return kvtest::RunningFakeService::scenario(name);
}

struct Reply {
  Json answer;
  std::optional<kv::Error> error;
};

// Makes the asynchronous request synchronous by running the main queue until the completion has
// filled the reply or the limit of 10 is reached. At the limit the reply holds a null answer and
// no error.
Reply call(kv::KVRestClient& client, const std::string& method, const std::string& path,
           const kv::KVParams& params) {
  Reply reply;
  bool done = false;
  client.sendRequest(method, path, params, [&](const Json& answer, const std::optional<kv::Error>& e) {
    reply = {answer, e};
    done = true;
  });
  kv::Platform::current().mainQueue().runUntil([&] { return done; }, 10);
  return reply;
}

}  // namespace

TEST(KestrovaFakeServiceProgram, ServesAScenarioAndRecordsSignedRequests) {
  auto& platform = kv::TestPlatform::get();
  // The transport is built on the main queue because call() waits by running the main queue, where
  // the completions have to arrive.
  platform.setTransport(
      std::make_shared<kv::CurlTransport>(platform.mainQueue(), kv::CurlTransport::Options()));
  kvtest::RunningFakeService service(scenario("logins.json"));
  std::string base = service.url;
  // Without an address there is nothing to call, so the test ends here and shows what the program
  // wrote as its error.
  ASSERT_FALSE(base.empty()) << service.program.err();
  // rfind from position 0 tests the beginning only, which leaves the port open.
  EXPECT_EQ(base.rfind("http://127.0.0.1:", 0), 0u);

  kv::KVRestClient client(base);
  client.setApiKey("demo-key");
  client.setApiSecret("demo-secret");
  Reply good = call(client, "POST", "users/login",
                    {{"email", "player@quarvl.test"}, {"password", "right-password"}});
  ASSERT_FALSE(good.error.has_value()) << good.error->description;
  EXPECT_EQ(good.answer["access_token"], "demo-access-token-1");

  Reply bad = call(client, "POST", "users/login",
                   {{"email", "player@quarvl.test"}, {"password", "wrong"}});
  ASSERT_TRUE(bad.error.has_value());
  EXPECT_EQ(bad.error->description, "Invalid e-mail or password");

  Reply features = call(client, "GET", "features", {});
  EXPECT_TRUE(features.answer.is_array());

  // The next request is signed with a secret other than the scenario's, which the service must
  // answer with 401.
  client.setApiSecret("another secret");
  Reply unsigned_ = call(client, "GET", "features", {});
  ASSERT_TRUE(unsigned_.error.has_value());
  EXPECT_EQ(unsigned_.error->code, 401);

  // Stopping first makes the count final. The refused request is recorded too: two logins and two
  // feature requests give four lines.
  service.program.stop();
  std::vector<Json> lines = service.records();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["path"], "users/login");
  EXPECT_EQ(lines[0]["params"]["password"], "***");
  EXPECT_EQ(lines[0]["params"]["email"], "player@quarvl.test");
  EXPECT_TRUE(lines[0]["signature_valid"].get<bool>());
  EXPECT_TRUE(lines[2]["signature_valid"].get<bool>());
  EXPECT_FALSE(lines[3]["signature_valid"].get<bool>());
  // Searches the raw text, so the password cannot have slipped into a field not checked above.
  EXPECT_EQ(service.recordText().find("right-password"), std::string::npos);
}

TEST(KestrovaFakeServiceProgram, EveryScenarioOfOursLoads) {
  // An address is the sign that the scenario was accepted; a refused one ends the program with
  // code 2, as the next test shows.
  for (const char* name :
       {"popup-day.json", "cross-promotion.json", "deep-link.json", "rewards.json", "logins.json"}) {
    kvtest::RunningFakeService service(scenario(name));
    EXPECT_FALSE(service.url.empty()) << name << ": " << service.program.err();
  }
}

TEST(KestrovaFakeServiceProgram, RefusesAScenarioThatIsNotValidAndSaysWhere) {
  // Each text is wrong in a way the message must name. The misspelt routs also means that routes
  // is absent, yet the message has to name the misspelling. The bad status sits in the second
  // route, so its index 1 counts from zero.
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"not JSON", "{\"routes\": [", "not valid JSON"},
      {"not an object", "[]", "must be a JSON object"},
      {"no routes", R"({"secret":"s"})", "\"routes\" must be an array"},
      {"unknown field", R"({"secret":"s","routs":[]})", "unknown field \"routs\""},
      {"bad method", R"({"secret":"s","routes":[{"method":"FETCH","path":"x","answer":{}}]})",
       "routes[0]: \"method\""},
      {"absolute path", R"({"secret":"s","routes":[{"method":"GET","path":"/x","answer":{}}]})",
       "routes[0]: \"path\""},
      {"no answer", R"({"secret":"s","routes":[{"method":"GET","path":"x"}]})",
       "either \"answer\" or \"answers\""},
      {"bad status",
       R"({"secret":"s","routes":[{"method":"GET","path":"x","answer":{}},{"method":"GET","path":"y","answer":{"status":99}}]})",
       "routes[1]: \"status\""},
      {"json and body",
       R"({"secret":"s","routes":[{"method":"GET","path":"x","answer":{"json":1,"body":"1"}}]})",
       "not both"},
      {"no secret", R"({"routes":[]})", "no secret"},
  };
  for (const auto& c : cases) {
    kvtest::TempDir dir;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the program starts.
    std::ofstream(dir.file("scenario.json")) << c.text;
    kvtest::KvProgram service(KV_FAKE_SERVICE_PATH, {"--scenario", dir.file("scenario.json")});
    service.env["KV_API_SECRET"] = "";
    EXPECT_EQ(service.run(10), 2) << c.name;
    EXPECT_NE(service.err().find(c.message), std::string::npos) << c.name << ": " << service.err();
  }
  // Kept out of the table because every row there writes its scenario file first.
  kvtest::KvProgram missing(KV_FAKE_SERVICE_PATH, {"--scenario", "/nonexistent/scenario.json"});
  EXPECT_EQ(missing.run(10), 2);
  EXPECT_NE(missing.err().find("cannot read the scenario"), std::string::npos);
}

#endif
