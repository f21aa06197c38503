// The REST client against the fake service on loopback, through the real
// libcurl transport: where each parameter goes, that every request is signed,
// and what each kind of answer turns into.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "Net/KVCurlTransport.h"
#include "Net/KVRestClient.h"
#include "Platform/KVTestPlatform.h"
#include "support/FakeKvService.h"
#include "support/KvTempDir.h"

using kv::Json;
using kvtest::FakeAnswer;

namespace {

// The fixture gives this to both the fake service and the client, so their signatures agree unless
// a test changes one side.
const char* SECRET = "s3cr3t-for-tests";

// What one request delivered to its handler. The call count and the thread are kept beside the
// answer so that a test can check how the handler was called as well as what it got.
struct Outcome {
  int calls = 0;
  bool calledInsideSend = false;
  std::thread::id thread;
  Json answer;
  std::optional<kv::Error> error;
};

class KestrovaRestClient : public testing::Test {
 protected:
  // The service has to be running before the client is built, since its base address is read here.
  // ASSERT_TRUE leaves SetUp at once if the start fails, before a client is made for it.
  void SetUp() override {
    platform = &kv::TestPlatform::get();
    useCurl(kv::CurlTransport::Options());
    ASSERT_TRUE(service.start());
    client = std::make_unique<kv::KVRestClient>(service.baseURL());
    client->setApiKey("KEY1");
    client->setApiSecret(SECRET);
  }

  // Replaces the transport of the current platform. The failure test calls this between requests
  // with clients that already exist, and relies on their next request using the new options.
  void useCurl(kv::CurlTransport::Options options) {
    platform->setTransport(std::make_shared<kv::CurlTransport>(platform->mainQueue(), options));
  }

  // Sends one request and waits for its handler, so a test reads like a plain call. Without a
  // client in the last argument the fixture's own is used. The handler writes into locals of this
  // function, which is why the waiting is done here and not left to the test.
  Outcome send(const std::string& method, const std::string& path, const kv::KVParams& params,
               kv::KVRestClient* with = nullptr) {
    Outcome outcome;
    // Still true while sendRequest is on the stack, so a handler called directly from it records
    // calledInsideSend. It is cleared before the queue is run, and a handler run from the queue
    // then records false.
    bool sending = true;
    (with ? with : client.get())
        ->sendRequest(method, path, params,
                      [&](const Json& answer, const std::optional<kv::Error>& error) {
                        ++outcome.calls;
                        outcome.calledInsideSend = sending;
                        outcome.thread = std::this_thread::get_id();
                        outcome.answer = answer;
                        outcome.error = error;
                      });
    sending = false;
    // The handler arrives through the main queue, so the queue has to be run on this thread. If
    // nothing comes within 10 seconds, calls stays 0 and the caller's check on it fails.
    platform->mainQueue().runUntil([&] { return outcome.calls > 0; }, 10.0);
    // Anything that would call the handler a second time has had its chance.
    platform->mainQueue().runUntil([] { return false; }, 0.05);
    return outcome;
  }

  kv::TestPlatform* platform = nullptr;
  // Holds the same secret as the client and checks each signature with it while checkSignatures is
  // on.
  kvtest::FakeKvService service{SECRET};
  std::unique_ptr<kv::KVRestClient> client;
};

}  // namespace

TEST_F(KestrovaRestClient, PutsParametersWhereTheProtocolSaysAndSignsEveryRequest) {
  service.route("GET", "campaigns", {200, "application/json", R"({"campaigns":[]})"});
  service.route("GET", "campaigns/C1", {200, "application/json", "{}"});
  // The route is registered in its escaped form, the same form the request path has once
  // pathSegment has turned "T 1" into "T%201".
  service.route("PUT", "campaigns/T%201/enroll", {200, "application/json", "{}"});
  service.route("POST", "users/login", {200, "application/json", "{}"});
  struct Case {
    const char* method;
    std::string path;
    kv::KVParams params;
    const char* seenPath;
    const char* rawQueryStart;  // the query must begin so ("" for none)
    // A query written into the path is not part of the signed map, so the
    // service cannot verify that request as a whole.
    bool verifiable = true;
  } cases[] = {
      {"GET", "campaigns", {{"platform", "android"}, {"Zed", "a b&c=d+e%"}}, "campaigns", "Zed="},
      {"GET", "campaigns/C1?a=r%C3%A9f", {{"id", "C1"}}, "campaigns/C1", "a=r%C3%A9f&", false},
      {"PUT", "campaigns/" + kv::KVRestClient::pathSegment("T 1") + "/enroll", {{"id", "T 1"}},
       "campaigns/T%201/enroll", ""},
      {"POST", "users/login", {{"email", "a+b@x.example"}, {"password", "p&ss=w\xC3\xB6rd"}},
       "users/login", ""},
  };
  for (const auto& c : cases) {
    service.clearRecords();
    // With checking left on, the request whose query is written into its path would be refused and
    // the case would end in an error. The service still records whether the signature matched, and
    // that is compared below.
    service.checkSignatures = c.verifiable;
    Outcome outcome = send(c.method, c.path, c.params);
    EXPECT_FALSE(outcome.error.has_value()) << c.method << " " << c.path << ": "
                                            << (outcome.error ? outcome.error->description : "");
    // An assertion rather than an expectation, because lastRequest below is meaningful only if a
    // request has arrived.
    ASSERT_EQ(service.totalHits(), 1u);
    auto seen = service.lastRequest();
    EXPECT_EQ(seen.signatureValid, c.verifiable) << c.path;
    EXPECT_EQ(seen.method, c.method);
    EXPECT_EQ(seen.path, c.seenPath);
    EXPECT_EQ(seen.header("Accept"), "application/json");
    // A search from position 0 that finds its text at 0 means "starts with". In the first case the
    // query must begin with "Zed=", since upper case sorts before the lower-case names; an empty
    // start matches any query.
    EXPECT_EQ(seen.query.rfind(c.rawQueryStart, 0), 0u) << seen.query;
    const kv::KVParams& where = seen.params();
    for (const auto& p : c.params) {
      // The first case passes "android" for this name, and the client's own value replaces it, so
      // comparing it with what was passed would fail. It is checked on its own after the loop.
      if (p.first == "platform") continue;
      EXPECT_EQ(where.count(p.first), 1u) << p.first;
      if (where.count(p.first)) {
        EXPECT_EQ(where.at(p.first), p.second);
      }
    }
    EXPECT_EQ(where.at("platform"), "ios");  // the common parameter wins
    EXPECT_EQ(where.at("api_key"), "KEY1");
    // Parameters must travel in one place only: a GET leaves the body empty, and the other methods
    // leave the query empty. Together with the lookups above this shows which of the two carried
    // them.
    if (std::string(c.method) == "GET") {
      EXPECT_TRUE(seen.body.empty());
      EXPECT_TRUE(seen.bodyParams.empty());
    } else {
      EXPECT_TRUE(seen.query.empty());
      EXPECT_EQ(seen.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    }
  }
}

TEST_F(KestrovaRestClient, SendsDeviceFieldsOnlyWhenSetAndTheTokenOnlyForAUserWithOne) {
  client->setSession([] {
    kv::KVSessionFields fields;
    fields.deviceId = "0F0E0D0C-0B0A-4908-8706-050403020100";
    fields.deviceModel = "Simulator";
    fields.sdkVersion = "0.9.6";
    // Set but empty, unlike the firmware version, which is not set here at all. Both must be left
    // out of the request rather than sent as empty parameters.
    fields.country = "";
    return fields;
  });
  service.route("GET", "features", {200, "application/json", "[]"});
  // The source is process-wide (the user record installs it): put it back after.
  auto saved = kv::KVRestClient::accessTokenSource();
  // With no source installed there is no token to ask for, which is a different path from a source
  // that returns an empty text, tried next.
  kv::KVRestClient::setAccessTokenSource(nullptr);

  send("GET", "features", {});
  auto seen = service.lastRequest().params();
  EXPECT_EQ(seen.at("device_guid"), "0F0E0D0C-0B0A-4908-8706-050403020100");
  EXPECT_EQ(seen.at("model"), "Simulator");
  EXPECT_EQ(seen.count("country"), 0u);
  EXPECT_EQ(seen.count("firmware_version"), 0u);
  EXPECT_EQ(seen.count("access_token"), 0u);

  // An empty token counts as no user: the parameter is left out, not sent empty.
  kv::KVRestClient::setAccessTokenSource([] { return std::string(""); });
  send("GET", "features", {});
  EXPECT_EQ(service.lastRequest().params().count("access_token"), 0u);

  kv::KVRestClient::setAccessTokenSource([] { return std::string("tok-123"); });
  send("GET", "features", {});
  EXPECT_EQ(service.lastRequest().params().at("access_token"), "tok-123");
  // The token is part of the signed map. If it were added after signing, the service would compute
  // a different signature.
  EXPECT_TRUE(service.lastRequest().signatureValid);
  kv::KVRestClient::setAccessTokenSource(saved);

  // The log names the device only in part, and never the secret or the token.
  EXPECT_TRUE(platform->log().contains("[Kestrova] device id: 0F0E…"));
  // The shortened form above has four characters of the id, so finding this longer piece would
  // mean that the id was also logged in full somewhere.
  EXPECT_FALSE(platform->log().contains("0F0E0D0C-0B0A"));
  EXPECT_FALSE(platform->log().contains(SECRET));
  EXPECT_FALSE(platform->log().contains("tok-123"));
}

TEST_F(KestrovaRestClient, TurnsEachKindOfAnswerIntoAnAnswerOrAnError) {
  // The code is usually the HTTP status, even for a 200 whose body cannot be used. A success with
  // an empty or null body is the exception and becomes 500. The description comes from "error" if
  // that is text, else from "message", else it is a fixed text. An HTTP error without a body keeps
  // the transport's domain and wording instead.
  struct Case {
    const char* name;
    FakeAnswer answer;
    const char* domain;  // "" for success
    long code;
    std::string description;
  } cases[] = {
      {"json", {200, "application/json", R"({"a":1})"}, "", 0, ""},
      {"json with charset", {200, "application/json; charset=utf-8", R"({"a":1})"}, "", 0, ""},
      {"text/json", {201, "text/json", R"({"a":1})"}, "", 0, ""},
      {"text/javascript", {299, "Text/JavaScript", R"({"a":1})"}, "", 0, ""},
      {"array", {200, "application/json", "[1]"}, "", 0, ""},
      {"html on success", {200, "text/html", "<html></html>"}, kv::kErrorDomain, 200, "Unknown error"},
      {"empty body", {200, "application/json", ""}, kv::kErrorDomain, 500, "Couldn't connect to server"},
      {"null body", {200, "application/json", "null"}, kv::kErrorDomain, 500,
       "Couldn't connect to server"},
      {"broken json", {200, "application/json", "{\"a\":"}, kv::kErrorDomain, 200, "Unknown error"},
      {"error and message", {422, "application/json", R"({"error":"E","message":"M"})"},
       kv::kErrorDomain, 422, "E"},
      {"message only", {400, "application/json", R"({"message":"M"})"}, kv::kErrorDomain, 400, "M"},
      {"error not text", {400, "application/json", R"({"error":{"x":1},"message":"M"})"},
       kv::kErrorDomain, 400, "M"},
      {"html error", {500, "text/html", "<h1>oops</h1>"}, kv::kErrorDomain, 500, "Unknown error"},
      {"array error", {403, "application/json", R"(["no"])"}, kv::kErrorDomain, 403, "Unknown error"},
      {"error without body", {404, "application/json", ""}, kv::kTransportErrorDomain, 404,
       "Request failed with status 404"},
  };
  for (const auto& c : cases) {
    // Registering the same method and path again replaces the earlier answer, so one path serves
    // the whole table.
    service.route("GET", "campaigns", c.answer);
    Outcome outcome = send("GET", "campaigns", {});
    EXPECT_EQ(outcome.calls, 1) << c.name;
    // Success and failure alike must reach the handler after sendRequest has returned, and on the
    // thread that runs the main queue, so callers need no locking of their own for it.
    EXPECT_FALSE(outcome.calledInsideSend) << c.name;
    EXPECT_EQ(outcome.thread, std::this_thread::get_id()) << c.name;
    if (std::string(c.domain).empty()) {
      // Exactly one of answer and error is filled: on success the answer is not null, and on
      // failure it is null.
      EXPECT_FALSE(outcome.error.has_value()) << c.name;
      EXPECT_FALSE(outcome.answer.is_null()) << c.name;
    } else {
      ASSERT_TRUE(outcome.error.has_value()) << c.name;
      EXPECT_TRUE(outcome.answer.is_null()) << c.name;
      EXPECT_EQ(outcome.error->domain, c.domain) << c.name;
      EXPECT_EQ(outcome.error->code, c.code) << c.name;
      EXPECT_EQ(outcome.error->description, c.description) << c.name;
    }
  }
  // One hit for each case: no kind of answer makes the client repeat the request.
  EXPECT_EQ(service.hits("GET", "campaigns"), std::size(cases));
}

TEST_F(KestrovaRestClient, RefusesAnAnswerNestedDeeperThanAnyRealOne) {
  // Repeats the opening text, puts the inside once, then closes as often: nested(2, "[", "1", "]")
  // gives "[[1]]".
  auto nested = [](int depth, const std::string& open, const std::string& inside,
                   const std::string& close) {
    std::string text;
    // The size is known beforehand, so the longest text, 2,000,000 bytes, is built without growing
    // step by step.
    text.reserve(depth * (open.size() + close.size()) + inside.size());
    for (int i = 0; i < depth; ++i) text += open;
    text += inside;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  const std::string tooDeep = "The answer is nested deeper than 256 levels";
  // The code of a refused answer is the HTTP status it came with, so a 200 can stand beside an
  // error. The limit applies to error bodies too, where the depth message replaces the usual text.
  // The deep member is a list within an otherwise ordinary record, so measuring only the outermost
  // level would let it through.
  struct Case {
    const char* name;
    FakeAnswer answer;
    long code;  // 0: accepted
  } cases[] = {
      // 2 MB, well under the size cap: this one used to overflow the stack.
      {"a million arrays", {200, "application/json", nested(1000000, "[", "", "]")}, 200},
      {"objects in objects", {200, "application/json", nested(100000, "{\"a\":", "1", "}")}, 200},
      {"an error body", {500, "application/json", nested(5000, "[", "", "]")}, 500},
      {"a record with a deep member",
       {200, "application/json", "{\"campaigns\":" + nested(300, "[", "", "]") + "}"}, 200},
      {"as deep as the client reads", {200, "application/json", nested(256, "[", "1", "]")}, 0},
  };
  for (const auto& c : cases) {
    service.route("GET", "campaigns", c.answer);
    Outcome outcome = send("GET", "campaigns", {});
    ASSERT_EQ(outcome.calls, 1) << c.name;
    // Exactly 256 levels are still read, which fixes the limit from its accepted side.
    if (c.code == 0) {
      EXPECT_FALSE(outcome.error.has_value()) << c.name;
      EXPECT_TRUE(outcome.answer.is_array()) << c.name;
      continue;
    }
    ASSERT_TRUE(outcome.error.has_value()) << c.name;
    EXPECT_TRUE(outcome.answer.is_null()) << c.name;
    EXPECT_EQ(outcome.error->domain, kv::kErrorDomain) << c.name;
    EXPECT_EQ(outcome.error->code, c.code) << c.name;
    EXPECT_EQ(outcome.error->description, tooDeep) << c.name;
  }
}

TEST_F(KestrovaRestClient, AWrongSignatureIsRefusedByTheService) {
  service.route("GET", "features", {200, "application/json", "[]"});
  // The service keeps the original secret, so for the same parameters the two sides compute
  // different signatures and the request comes back as a 401.
  client->setApiSecret("not the secret");
  Outcome outcome = send("GET", "features", {});
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.error->code, 401);
  EXPECT_EQ(outcome.error->description, "bad signature");
  EXPECT_FALSE(service.lastRequest().signatureValid);
}

TEST_F(KestrovaRestClient, TransportFailuresPassThroughUnchanged) {
  // Only the time-out's own case waits briefly: the others must fail for their
  // own reason however loaded the machine is (a TLS handshake under the
  // sanitizers can take longer than the time-out's 300 ms).
  kv::CurlTransport::Options quick;
  quick.totalTimeoutMs = 300;
  quick.maxBodyBytes = 1024;
  // Copied from quick, so the body limit of 1024 bytes stays and only the time allowed differs.
  kv::CurlTransport::Options patient = quick;
  patient.totalTimeoutMs = 20000;
  service.route("GET", "slow", {200, "application/json", "{}", 5.0});
  service.route("GET", "closed", {200, "application/json", "{}", 0, true});
  // 4096 letters with quotes and brackets make 4100 bytes, well over the limit of 1024. The JSON
  // itself is valid, so size is the only reason to refuse it.
  service.route("GET", "big", {200, "application/json", "[\"" + std::string(4096, 'x') + "\"]"});
  FakeAnswer redirect{302, "application/json", "{}"};
  // The target is a route that exists and answers with 200, so the failure can come only from
  // refusing the redirect and not from a missing page.
  redirect.location = service.baseURL() + "features";
  service.route("GET", "moved", redirect);
  service.route("GET", "features", {200, "application/json", "[]"});
  FakeAnswer oneHugeHeader{200, "application/json", "{}"};
  // One header of 1,048,576 bytes goes past the limit by itself. The answer with many headers
  // tests the other way to get there.
  oneHugeHeader.headers = {{"X-Padding", std::string(1 << 20, 'h')}};
  service.route("GET", "huge-header", oneHugeHeader);
  FakeAnswer manyHeaders{200, "application/json", "{}"};
  // Each header is only about 1000 bytes, but a hundred of them make more than 100,000, over the
  // limit of 65,536. The limit therefore has to count the headers together.
  for (int i = 0; i < 100; ++i) {
    manyHeaders.headers.push_back({"X-Padding-" + std::to_string(i), std::string(1000, 'h')});
  }
  service.route("GET", "many-headers", manyHeaders);
  // Nothing listens on this port, so the connection is refused at once instead of running into the
  // time-out.
  kv::KVRestClient refused("http://127.0.0.1:" + std::to_string(kvtest::FakeKvService::closedPort()) +
                           "/api/v1/");
  // Plain http is accepted for the loopback service that the other tests use. This host is another
  // machine, so the request must be turned down for its scheme.
  kv::KVRestClient remote("http://kestrova.example/api/v1/");
  // https to a service that speaks plain http: the TLS handshake fails.
  kv::KVRestClient plainService("https://127.0.0.1:" + std::to_string(service.port()) + "/api/v1/");
  // The codes are libcurl's result numbers, passed through as they are: 28 goes with the time-out,
  // 7 with the refused connection. The text is only the part of the description that the test
  // insists on.
  struct Case {
    const char* name;
    kv::KVRestClient* with;
    const char* path;
    long code;
    const char* text;
    const kv::CurlTransport::Options* options = nullptr;  // patient unless given
  } cases[] = {
      {"time-out", nullptr, "slow", 28, "The service did not answer in time: ", &quick},
      {"closed connection", nullptr, "closed", 18, "The connection to the service broke off: "},
      {"answer too large", nullptr, "big", 63, "The answer is larger than 1024 bytes"},
      // libcurl itself calls a header line over its own limit "Out of memory".
      {"one header of 1 MiB", nullptr, "huge-header", 56,
       "The answer's headers are larger than 65536 bytes"},
      {"100 KB of headers", nullptr, "many-headers", 56,
       "The answer's headers are larger than 65536 bytes"},
      {"redirect to plain http", nullptr, "moved", 1, ""},
      {"connection refused", &refused, "features", 7, "The service refused the connection: "},
      {"TLS with a plain http service", &plainService, "features", 35,
       "The secure (TLS) connection to the service failed: "},
      {"plain http to another machine", &remote, "features", 1, "must use https"},
  };
  for (const auto& c : cases) {
    // Set anew for each case, so the short time-out of the first one does not carry over to those
    // after it.
    useCurl(c.options ? *c.options : patient);
    Outcome outcome = send("GET", c.path, {}, c.with);
    EXPECT_EQ(outcome.calls, 1) << c.name;
    EXPECT_FALSE(outcome.calledInsideSend) << c.name;
    ASSERT_TRUE(outcome.error.has_value()) << c.name;
    EXPECT_EQ(outcome.error->domain, kv::kTransportErrorDomain) << c.name;
    EXPECT_EQ(outcome.error->code, c.code) << c.name << ": " << outcome.error->description;
    // Searched for anywhere in the description, because the transport may add detail after its own
    // words. The redirect's empty text is found in any description, so there only the code counts.
    EXPECT_NE(outcome.error->description.find(c.text), std::string::npos)
        << c.name << ": " << outcome.error->description;
  }
}

TEST_F(KestrovaRestClient, ABaseWithoutItsFinalSlashStillKeepsItsPath) {
  std::string base = service.baseURL();
  // Cuts off the final slash. The client has to put it back, or "users" would be joined straight
  // onto "v1".
  kv::KVRestClient bare(base.substr(0, base.size() - 1));
  // A client made by hand has no secret from the fixture, and without the right one the service
  // would refuse the request.
  bare.setApiSecret(SECRET);
  EXPECT_EQ(bare.baseURL(), base);
  service.route("POST", "users", {200, "application/json", R"({"access_token":"t"})"});
  Outcome outcome = send("POST", "users", {{"email", "e@x.example"}}, &bare);
  EXPECT_FALSE(outcome.error.has_value());
  EXPECT_EQ(outcome.answer["access_token"], "t");
  EXPECT_EQ(service.lastRequest().path, "users");
}

TEST(KestrovaSharedRestClient, TakesItsAddressFromTheOverrideThePlistOrTheDefault) {
  EXPECT_EQ(kv::KVRestClient::sharedClient().baseURL(), kv::KVRestClient::DEFAULT_BASE_URL);

  kvtest::TempDir dir;
  {
    // The stream lives in its own block so that the file is flushed and closed before the client
    // looks for it.
    std::ofstream out(dir.file("kestrova.plist"));
    out << "<?xml version=\"1.0\"?><plist><dict><key>kv_url</key>"
           "<string>https://promo.example/api/v1</string></dict></plist>";
  }
  auto& platform = kv::TestPlatform::installFresh();
  platform.setResourceDir(dir.path());
  // The address in the file has no final slash, so the expected one shows that addresses from
  // there are completed as well.
  EXPECT_EQ(kv::KVRestClient::sharedClient().baseURL(), "https://promo.example/api/v1/");

  // The file is still in place, so this shows that the override goes before it, even after the
  // shared client has been used.
  kv::KVRestClient::setBaseURLOverride("http://127.0.0.1:9/api/v1/");
  EXPECT_EQ(kv::KVRestClient::sharedClient().baseURL(), "http://127.0.0.1:9/api/v1/");

  // A reset forgets the client and the override.
  kv::TestPlatform::installFresh();
  EXPECT_EQ(kv::KVRestClient::sharedClient().baseURL(), kv::KVRestClient::DEFAULT_BASE_URL);
}

TEST(KestrovaSharedRestClient, SignsWithTheSharedSecret) {
  kv::KVRestClient::sharedClient().setApiSecret("secret");
  // The parameters are given as b, a but signed in sorted order as "a&1&b&2&secret", the same text
  // and digest that the signature test checks.
  EXPECT_EQ(kv::KVRestClient::signature({{"b", "2"}, {"a", "1"}}),
            "9a5784cf08715f7099c35b60f78ba6a3ce2e571b");
}
