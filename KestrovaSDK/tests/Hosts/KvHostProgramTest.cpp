// kvhost against kv_fake_service through a real socket, as a user runs them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Net/KVJson.h"
#include "Platform/KVFiles.h"
#include "support/KvProgram.h"
#include "support/RunningFakeService.h"

#if defined(KV_FAKE_SERVICE_PATH) && defined(KV_HOST_PATH)

using kv::Json;

namespace {

using RunningService = kvtest::RunningFakeService;
using kvtest::RunningFakeService;

std::string scenario(const std::string& name) { return RunningFakeService::scenario(name); }

// Prepares a run without starting it. The shared options come first and the caller's words after
// them, so words may add options, a command or both. The secret goes through the environment
// because the program refuses it as an argument. Input holds the script lines when words name no
// command, or the password that login reads.
kvtest::KvProgram host(const std::string& state, const std::string& url,
                       std::vector<std::string> words, const std::string& input = "") {
  std::vector<std::string> args{"--state-dir", state, "--base-url", url, "--api-key", "demo-key",
                                "--timeout", "5"};
  args.insert(args.end(), words.begin(), words.end());
  kvtest::KvProgram program(KV_HOST_PATH, args);
  program.env["KV_API_SECRET"] = "demo-secret";
  program.input = input;
  return program;
}

}  // namespace

// One process works through a script, so each step relies on the state left by those before it:
// the pop-up leads to the login screen, the login to enrolment, and enrolment to the unlocked
// feature.
TEST(KestrovaHostProgram, APopUpJoinedADeepLinkLoginsCheckInAndLogout) {
  RunningService service(scenario("popup-day.json"));
  ASSERT_FALSE(service.url.empty());
  kvtest::TempDir state;
  auto run = host(state.path(), service.url, {"--theme", "PolarTheme"},
                  "unlocked double_coins\n"
                  "popup\n"
                  "tap joinButton\n"
                  "type emailField player@quarvl.test\n"
                  "type passwordField wrong-password\n"
                  "tap loginButton\n"
                  "type passwordField right-password\n"
                  "tap loginButton\n"
                  "unlocked double_coins\n"
                  "usage-left double_coins\n"
                  "open-url 'quarvl://promo?kv_promo_id=SUMMER1&kv_ref=mail'\n"
                  "tap closeButton\n"
                  "checkin\n"
                  "logout\n");
  // A wrong password typed on the login screen does not count against the exit code; in the next
  // test a failed login command does.
  EXPECT_EQ(run.run(60), 0) << run.out() << run.err();
  std::string out = run.out();
  // Looks for text in one command's share of the output: from its echoed prompt up to the next
  // prompt, or to the end. The first echo that starts with the given words counts, and a command
  // never echoed gives false.
  auto after = [&out](const std::string& command, const std::string& text) {
    size_t at = out.find("> " + command);
    if (at == std::string::npos) return false;
    size_t next = out.find("\n> ", at + 1);
    return out.substr(at, next == std::string::npos ? std::string::npos : next - at).find(text) !=
           std::string::npos;
  };
  EXPECT_TRUE(after("unlocked double_coins", "double_coins: locked")) << out;
  EXPECT_TRUE(after("popup", "== KVPromoViewController")) << out;
  EXPECT_TRUE(after("popup", "[label] promoTitleLabel \"Summer festival\"")) << out;
  EXPECT_TRUE(after("popup", "[button] joinButton \"JOIN\"")) << out;
  EXPECT_TRUE(after("tap joinButton", "== KVLoginViewController")) << out;
  // The password is never echoed, only its length in stars.
  EXPECT_NE(out.find("> type passwordField **************"), std::string::npos) << out;
  EXPECT_TRUE(after("tap loginButton", "banner error in KVLoginViewController")) << out;
  // Adding the next output line to the command picks the second tap, as the first one, with the
  // wrong password, is not followed by an enrolment.
  EXPECT_TRUE(after("tap loginButton\ndelegate: enrolled", "delegate: feature unlocked double_coins"))
      << out;
  // Searched in the whole output, as after() would stop at the first unlocked command, which still
  // said locked.
  EXPECT_NE(out.find("double_coins: unlocked"), std::string::npos) << out;
  EXPECT_NE(out.find("double_coins: 5 uses left"), std::string::npos) << out;
  EXPECT_TRUE(after("open-url", "delegate: promo shown SUMMER1")) << out;
  EXPECT_TRUE(after("tap closeButton", "delegate: promo dismissed SUMMER1")) << out;
  EXPECT_TRUE(after("checkin", "[text] accountTextView \"player@quarvl.test\"")) << out;
  EXPECT_TRUE(after("logout", "logged out player@quarvl.test")) << out;
  // The script makes the program handle the API secret, a password and an access token; all three
  // must stay out of both streams.
  for (const std::string& text : {out, run.err()}) {
    EXPECT_EQ(text.find("demo-secret"), std::string::npos);
    EXPECT_EQ(text.find("right-password"), std::string::npos);
    EXPECT_EQ(text.find("demo-access-token-1"), std::string::npos);
  }

  auto records = service.records();
  std::vector<std::string> seen;
  for (const auto& r : records) {
    EXPECT_TRUE(r["signature_valid"].get<bool>()) << r.dump();
    seen.push_back(r["method"].get<std::string>() + " " + r["path"].get<std::string>());
  }
  // The exact list also shows what sends nothing: the unlocked and usage-left commands add no
  // request of their own. The two logins are the wrong and the right password.
  std::vector<std::string> expected{"GET campaigns", "POST users/login", "POST users/login",
                                    "PUT campaigns/SUMMER1/enroll",
                                    "GET campaigns/SUMMER1", "GET features"};
  EXPECT_EQ(seen, expected);
  ASSERT_EQ(records.size(), expected.size());
  EXPECT_EQ(records[1]["params"]["password"], "***");  // the record masks it
  // Enrolment follows the login and carries its token; the campaign request at index 0 came before
  // it and must have none.
  EXPECT_EQ(records[3]["params"]["access_token"], "demo-access-token-1");
  EXPECT_EQ(records[3]["params"]["id"], "SUMMER1");
  // The kv_ref of the opened address travels as the parameter a.
  EXPECT_EQ(records[4]["params"]["a"], "mail");
  EXPECT_EQ(records[0]["params"].count("access_token"), 0u);
}

TEST(KestrovaHostProgram, FeaturesLoginsAndTokensOneCommandAtATime) {
  RunningService service(scenario("rewards.json"));
  ASSERT_FALSE(service.url.empty());
  kvtest::TempDir state;
  // login takes its password from the following input line. The features after quit must not run,
  // which the count of records below checks.
  auto run = host(state.path(), service.url, {},
                  "features\n"
                  "login player@quarvl.test\nwrong-password\n"
                  "login player@quarvl.test\nright-password\n"
                  "register-token 00FF10\n"
                  "quit\n"
                  "features\n");
  EXPECT_EQ(run.run(30), 1) << run.err();  // one login failed
  std::string out = run.out();
  EXPECT_NE(out.find("3 features"), std::string::npos) << out;
  EXPECT_NE(out.find("extra_life  \"Extra life\"  earned  used 1 of 3"), std::string::npos) << out;
  EXPECT_NE(out.find("magic_cape  \"Magic cape\"  not earned  used 0 of 10"), std::string::npos);
  EXPECT_NE(out.find("error: Invalid e-mail or password (kestrovaErrDomain 401)"), std::string::npos);
  EXPECT_NE(out.find("logged in as player@quarvl.test (e-mail verified: yes)"), std::string::npos);
  EXPECT_NE(out.find("registered"), std::string::npos);

  auto records = service.records();
  ASSERT_EQ(records.size(), 4u);  // nothing after "quit"
  for (const auto& r : records) EXPECT_TRUE(r["signature_valid"].get<bool>()) << r.dump();
  // The typed 00FF10 arrives in lower case, the form that the byte overload of the registration
  // gives; the text overload would send upper case.
  EXPECT_EQ(records[3]["path"], "devices/register_token/00ff10");
  EXPECT_EQ(records[3]["params"]["token"], "00ff10");
  EXPECT_EQ(records[3]["params"]["access_token"], "demo-access-token-1");
  EXPECT_EQ(records[0]["params"]["api_key"], "demo-key");

  // The device id is made once and kept in the state folder, and so is the user.
  std::string id = records[0]["params"]["device_guid"];
  // A second process on the same state folder, this time with the command as an argument. Its
  // request is the newest record.
  auto again = host(state.path(), service.url, {"features"});
  EXPECT_EQ(again.run(30), 0) << again.err();
  EXPECT_EQ(service.records().back()["params"]["device_guid"], id);
  EXPECT_EQ(service.records().back()["params"]["access_token"], "demo-access-token-1");
}

TEST(KestrovaHostProgram, TakesTheAddressFromKestrovaPlistAndIgnoresABrokenOne) {
  RunningService service(scenario("rewards.json"));
  ASSERT_FALSE(service.url.empty());
  kvtest::TempDir good, broken, state;
  std::ofstream(good.file("kestrova.plist"))
      << "<?xml version=\"1.0\"?><plist><dict><key>kv_url</key><string>" << service.url
      << "</string></dict></plist>";
  // Ends inside an open dict, so the parser has to reject it.
  std::ofstream(broken.file("kestrova.plist")) << "<plist><dict><key>kv_url</key>";

  // Not built with host(), which would pass --base-url and hide whether the plist address was
  // used.
  kvtest::KvProgram viaPlist(KV_HOST_PATH, {"--state-dir", state.path(), "--resources", good.path(),
                                            "--api-key", "demo-key", "features"});
  viaPlist.env["KV_API_SECRET"] = "demo-secret";
  EXPECT_EQ(viaPlist.run(30), 0) << viaPlist.err();
  EXPECT_NE(viaPlist.out().find("3 features"), std::string::npos);
  EXPECT_EQ(service.records().size(), 1u);

  // The broken plist only costs a message: the address comes from --base-url here and the command
  // still succeeds.
  auto run = host(state.path(), service.url, {"--resources", broken.path(), "features"});
  EXPECT_EQ(run.run(30), 0) << run.err();
  EXPECT_NE(run.err().find("kestrova.plist: not well-formed XML"), std::string::npos)
      << run.err();
  EXPECT_NE(run.out().find("3 features"), std::string::npos);
}

TEST(KestrovaHostProgram, RefusesUnsafeOrBrokenSettingsWithAClearMessage) {
  kvtest::TempDir dir;
  std::string loose = dir.file("loose-secret");
  std::ofstream(loose) << "demo-secret\n";
  chmod(loose.c_str(), 0644);
  // A plain file in place of a parent folder makes creating the state folder fail for every user,
  // root included, unlike permission bits.
  std::ofstream(dir.file("blocker")) << "a file, not a folder";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"secret as argument", {"--api-secret", "demo-secret", "features"}, "never taken from the command line"},
      {"readable secret file", {"--api-secret-file", loose, "features"}, "chmod 600"},
      {"missing secret file", {"--api-secret-file", dir.file("none"), "features"}, "cannot read the secret file"},
      {"state folder not writable", {"--state-dir", dir.file("blocker") + "/state", "features"},
       "cannot write the state folder"},
      {"unknown option", {"--colour", "red"}, "unknown option --colour"},
      {"unknown command", {"--state-dir", dir.file("s"), "fly"}, "unknown command \"fly\""},
  };
  for (const auto& c : cases) {
    kvtest::KvProgram run(KV_HOST_PATH, c.args);
    // Code 2 stands for a refused setting or an unknown command, 1 for a command that failed.
    EXPECT_EQ(run.run(10), 2) << c.name;
    EXPECT_NE(run.err().find(c.message), std::string::npos) << c.name << ": " << run.err();
    // The complaint must not repeat the secret, even where it was given as an argument.
    EXPECT_EQ(run.err().find("demo-secret"), std::string::npos) << c.name;
  }
}

TEST(KestrovaHostProgram, AServiceThatAnswersGarbageStallsOrClosesGivesAnError) {
  kvtest::TempDir dir;
  // The raw string is interrupted to insert the large values: a body of one million nested arrays
  // against a limit of 256 levels, and a header of 1 << 20, or 1048576, bytes against one of
  // 65536. The delay of 20 exceeds the 5 seconds that host() allows.
  std::ofstream(dir.file("bad.json")) << R"({"secret":"demo-secret","routes":[
    {"method":"GET","path":"features","answer":{"content_type":"text/html","body":"<html>"}},
    {"method":"POST","path":"users/login","answer":{"delay":20}},
    {"method":"PUT","path":"devices/register_token/*","answer":{"close":true}},
    {"method":"GET","path":"deep","answer":{"body":")"
                                     << std::string(1000000, '[') << std::string(1000000, ']') << R"("}},
    {"method":"GET","path":"huge-header","answer":{"headers":{"X-Padding":")"
                                     << std::string(1 << 20, 'h') << R"("}}}]})";
  RunningService service(dir.file("bad.json"));
  ASSERT_FALSE(service.url.empty());
  // A timeout has its own exit code, 3; the other failures give 1.
  struct Case {
    std::vector<std::string> words;
    std::string input;
    int code;
    const char* message;
  } cases[] = {
      {{"features"}, "", 1, "error: Unknown error (kestrovaErrDomain 200)"},
      {{"login", "a@b.example"}, "pw\n", 3, "error: no answer within 5 seconds"},
      {{"register-token", "abcd"}, "", 1, "error: The connection to the service broke off"},
      {{"request", "GET", "deep"}, "", 1,
       "error: The answer is nested deeper than 256 levels (kestrovaErrDomain 200)"},
      {{"request", "GET", "huge-header"}, "", 1,
       "error: The answer's headers are larger than 65536 bytes (kvTransportErrDomain 56)"},
  };
  for (const auto& c : cases) {
    // A new folder for each row keeps state saved by one run out of the next.
    kvtest::TempDir state;
    auto run = host(state.path(), service.url, c.words, c.input);
    EXPECT_EQ(run.run(30), c.code) << c.words[0] << ": " << run.out() << run.err();
    // A failed command reports on the output, whereas refused settings go to the error stream.
    EXPECT_NE(run.out().find(c.message), std::string::npos) << c.words[0] << ": " << run.out();
  }
}

// Each row spoils one file of the state folder before the start. The pop-up must still show, and
// the log must name the file and what is wrong with it.
TEST(KestrovaHostProgram, AHostileStateFolderNeitherHoldsUpNorStopsAPopUp) {
  RunningService service(scenario("popup-day.json"));
  ASSERT_FALSE(service.url.empty());
  // Opening a FIFO to read normally blocks until something opens it to write, so a plain read
  // would hang until the run's limit. A failing assertion leaves only this lambda, not the test.
  auto fifo = [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); };
  // One million brackets each way make 2000000 bytes: too large for device-id, which is judged by
  // size, and too deep for the JSON files.
  auto deep = [](const std::string& path) {
    std::ofstream(path) << std::string(1000000, '[') << std::string(1000000, ']');
  };
  struct Case {
    const char* file;  // under the state folder
    std::function<void(const std::string&)> make;
    const char* problem;
    // The last four rows expect false: a pop-up without a login leaves those files alone.
    bool writtenByPopUp;
  } cases[] = {
      {"device-id", fifo, "it is a FIFO", true},
      {"device-id", deep, "it is larger than 4096 bytes", true},
      {"defaults.json", fifo, "it is a FIFO", true},
      {"defaults.json", deep, "it is nested deeper than 256 levels", true},
      {"cache/KestrovaSDKCache/promos.json", fifo, "it is a FIFO", true},
      {"cache/KestrovaSDKCache/promos.json", deep, "it is nested deeper than 256 levels", true},
      {"secure/net.kestrova.sdk.promos.config.json", fifo, "it is a FIFO", true},
      {"secure/net.kestrova.sdk.promos.config.json", deep, "it is nested deeper than 256 levels",
       true},
      {"secure/net.kestrova.sdk.json", fifo, "it is a FIFO", false},
      {"secure/net.kestrova.sdk.json", deep, "it is nested deeper than 256 levels", false},
      {"secure/net.kestrova.sdk.features.json", fifo, "it is a FIFO", false},
      {"secure/net.kestrova.sdk.features.json", deep, "it is nested deeper than 256 levels", false},
  };
  for (const auto& c : cases) {
    kvtest::TempDir state;
    const std::string path = state.file(c.file);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    c.make(path);
    auto run = host(state.path(), service.url, {"popup"});
    const std::string what = std::string(c.file) + ": " + c.problem;
    ASSERT_EQ(run.run(20), 0) << what << "\n" << run.out() << run.err();
    EXPECT_NE(run.out().find("== KVPromoViewController"), std::string::npos) << what << run.out();
    EXPECT_NE(run.err().find("[Kestrova] Ignoring " + path + ": " + c.problem), std::string::npos)
        << what << "\n" << run.err();
    struct stat info;
    ASSERT_EQ(lstat(path.c_str(), &info), 0) << what;
    // lstat did not open the file, and read is reached only for a regular one, so a FIFO left in
    // place cannot block the test. The limit of 4096 tells the regular files apart: the spoilt
    // text of 2000000 bytes is over it, while the pop-up's own file has to fit.
    EXPECT_EQ(S_ISREG(info.st_mode) && kv::files::read(path, 4096).has_value(), c.writtenByPopUp)
        << what << ": replaced by the pop-up's own write";
  }
}

#endif
