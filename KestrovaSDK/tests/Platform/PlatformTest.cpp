// The platform context and its small services.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Net/KVJson.h"
#include "Platform/KVHostInfo.h"
#include "Platform/KVLinuxPlatform.h"
#include "Platform/KVTestPlatform.h"
#include "support/KvTempDir.h"

using kv::Json;

TEST(KestrovaMainQueue, WorkPostedFromAnotherThreadRunsOnlyWhenDrained) {
  kv::MainQueue queue;
  std::atomic<int> ran{0};
  std::thread::id ranOn;
  std::thread poster([&] {
    queue.post([&] {
      ranOn = std::this_thread::get_id();
      ++ran;
    });
  });
  // After the join the work is certainly queued, so finding that it has not run shows that posting
  // alone does not run it, whatever the thread timing.
  poster.join();
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(queue.pending(), 1u);
  EXPECT_EQ(queue.drain(), 1u);
  EXPECT_EQ(ran, 1);
  // The work runs on the thread that drains, not on the one that posted it.
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(KestrovaMainQueue, DrainRunsOnlyWhatWasQueuedAndRunUntilTimesOut) {
  kv::MainQueue queue;
  int order = 0;
  queue.post([&] {
    order = 1;
    // Posted from inside running work. If drain went on until the queue was empty, order would
    // already be 2 at the first check.
    queue.post([&] { order = 2; });
  });
  queue.drain();
  EXPECT_EQ(order, 1);  // the work posted while draining waits for the next turn
  // runUntil takes further turns until its condition holds, which picks up the work that drain
  // left behind. A condition that stays false ends with the time given and returns false.
  EXPECT_TRUE(queue.runUntil([&] { return order == 2; }, 1.0));
  EXPECT_FALSE(queue.runUntil([] { return false; }, 0.05));
}

TEST(KestrovaLogger, EveryLineCarriesThePrefix) {
  auto& platform = kv::TestPlatform::get();
  platform.logger().log("Client Initialized");
  platform.logger().logf("registering device token: %s", "00ff");
  auto lines = platform.log().lines();
  // An exact count, so the test relies on starting with an empty log.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "[Kestrova] Client Initialized");
  EXPECT_EQ(lines[1], "[Kestrova] registering device token: 00ff");
}

TEST(KestrovaPlatform, ResetRunsTheHooksAndGivesAFreshContext) {
  auto& first = kv::TestPlatform::get();
  first.userDefaults().setValue("k", 1);
  // Hooks belong to the process and outlive a single platform. The static flag registers this one
  // once even if the test is repeated, and the counter is static so that the hook never refers to
  // a finished test's locals.
  static int resets = 0;
  static bool registered = false;
  if (!registered) {
    kv::Platform::addResetHook([] { ++resets; });
    registered = true;
  }
  int before = resets;
  auto& second = kv::TestPlatform::installFresh();
  // Compared with the count before and not with a fixed number, since other resets in the same
  // process run the hook too.
  EXPECT_GT(resets, before);
  EXPECT_FALSE(second.userDefaults().value("k").has_value());
  EXPECT_EQ(&kv::Platform::current(), &second);
}

TEST(KestrovaNotificationCenter, ObserversRunInOrderAndMayRemoveThemselves) {
  kv::NotificationCenter center;
  std::vector<std::string> seen;
  // Only the addresses matter: they identify the observers for removal, and the values are not
  // used.
  int a = 0, b = 0;
  center.addObserver(&a, "PROMO_DISMISSED", [&](const kv::Notification& n) {
    seen.push_back("a");
    // Removes the observer that is running at this moment. The pass must still reach b, so the
    // first post gives "a", "b" and the second only "b".
    center.removeObserver(&a);
  });
  center.addObserver(&b, "PROMO_DISMISSED", [&](const kv::Notification&) { seen.push_back("b"); });
  center.addObserver(&b, "OTHER", [&](const kv::Notification&) { seen.push_back("other"); });
  center.post("PROMO_DISMISSED");
  center.post("PROMO_DISMISSED");
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "b"}));
  // The other observer of b is under another name and does not count here.
  EXPECT_EQ(center.observerCount("PROMO_DISMISSED"), 1u);
}

TEST(KestrovaUrlOpener, OpensOnlyAllowedSchemesWithAHost) {
  kv::RecordingUrlOpener opener;
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://kestrova.example/promo?id=1", true},
      {"HTTP://kestrova.example/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https:///no-host", false},
      {"https://x.example/a b", false},
      {"https://x.example/\"quoted\"", false},
      {"https://x.example/\n", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(opener.open(c.url), c.allowed) << c.url;
  // Of the nine addresses only the two allowed ones are recorded, so a refused one leaves no
  // trace. The scheme is compared without regard to case, as "HTTP" shows.
  EXPECT_EQ(opener.opened().size(), 2u);
  // The allowed schemes can be extended by the host, which lets an app's own scheme through
  // without changing the general rule.
  opener.allowedSchemes.insert("quarvl");
  EXPECT_TRUE(opener.canOpen("quarvl://promo?kv_promo_id=42"));
}

TEST(KestrovaHostInfo, LocaleAndVersionComeFromTheSystemTexts) {
  // The arguments are asked in order, and the first that is neither null nor empty decides:
  // "fr_FR@euro" goes before "de_DE", while "" gives way to "pt_BR.utf8". What follows a dot or an
  // at sign is cut off. "C" and "POSIX" name no country, so they give en_US.
  EXPECT_EQ(kv::HostInfo::localeFrom(nullptr, nullptr, "de_DE.UTF-8"), "de_DE");
  EXPECT_EQ(kv::HostInfo::localeFrom("fr_FR@euro", nullptr, "de_DE"), "fr_FR");
  EXPECT_EQ(kv::HostInfo::localeFrom("", "pt_BR.utf8", "de_DE"), "pt_BR");
  EXPECT_EQ(kv::HostInfo::localeFrom("C.UTF-8", nullptr, nullptr), "en_US");
  EXPECT_EQ(kv::HostInfo::localeFrom(nullptr, nullptr, "POSIX"), "en_US");
  EXPECT_EQ(kv::HostInfo::localeFrom(nullptr, nullptr, nullptr), "en_US");
  // The value is taken with or without quotes, and a text that lacks the line gives an empty
  // version.
  EXPECT_EQ(kv::HostInfo::versionIdFrom("NAME=\"Debian\"\nVERSION_ID=\"12\"\n"), "12");
  EXPECT_EQ(kv::HostInfo::versionIdFrom("VERSION_ID=24.04"), "24.04");
  EXPECT_EQ(kv::HostInfo::versionIdFrom("NAME=x"), "");
}

TEST(KestrovaSocialLogin, TheDesktopClientAndDialogAnswerUnavailableLater) {
  auto& platform = kv::TestPlatform::get();
  kv::UnavailableSocialLoginClient client;
  std::optional<kv::Error> error;
  bool called = false;
  client.openActiveSession({"email"}, true,
                           [&](std::shared_ptr<kv::SocialSession>, kv::SocialSessionState state,
                               const std::optional<kv::Error>& e) {
                             called = true;
                             error = e;
                             EXPECT_FALSE(kv::isOpenState(state));
                           });
  // The refusal must come through the main queue like a real answer, so that callers see the same
  // order whether or not a login is possible. Only draining the queue delivers it.
  EXPECT_FALSE(called);
  platform.mainQueue().drain();
  ASSERT_TRUE(called);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->description, kv::UnavailableSocialLoginClient::ERROR_TEXT);
}

TEST(KestrovaLinuxPlatform, KeepsEverythingPrivateUnderItsStateFolder) {
  kvtest::TempDir dir;
  kv::LinuxPlatform::Options options;
  options.stateDir = dir.file("state");
  // With the system keyring the record would not end up in a file, and the modes of the secure
  // folder checked below could not be tested.
  options.useSystemKeyring = false;
  auto platform = kv::LinuxPlatform::create(options);
  // These three writes create the files and folders whose modes are checked next, so a failed
  // write ends the test here.
  ASSERT_TRUE(platform->secureStore().write("net.kestrova.sdk", "user", Json{{"email", "e"}}));
  ASSERT_TRUE(platform->userDefaults().setValue("kv_promos_last_popup_time_key", 1.0));
  ASSERT_TRUE(platform->objectCache("KestrovaSDKCache").write("promos", Json::object()));
  EXPECT_EQ(kvtest::modeOf(dir.file("state")), 0700u);
  EXPECT_EQ(kvtest::modeOf(dir.file("state/secure")), 0700u);
  EXPECT_EQ(kvtest::modeOf(dir.file("state/secure/net.kestrova.sdk.json")), 0600u);
  EXPECT_EQ(kvtest::modeOf(dir.file("state/defaults.json")), 0600u);
  EXPECT_EQ(kvtest::modeOf(dir.file("state/cache/KestrovaSDKCache/promos.json")), 0600u);
  EXPECT_EQ(platform->stateDir(), dir.file("state"));

  kv::LinuxPlatform::Options defaults;
  defaults.appName = "kvhost";
  // Keeps "not set" apart from "set to an empty text", so that restoring can remove a variable
  // that was not there before.
  auto saved = [](const char* name) {
    const char* v = getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) {
      setenv(name, v->c_str(), 1);
    } else {
      unsetenv(name);
    }
  };
  // The environment is shared by the whole process, so both variables are saved here and put back
  // at the end for later tests.
  auto home = saved("HOME"), dataHome = saved("XDG_DATA_HOME");
  setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  EXPECT_EQ(kv::LinuxPlatform::stateDirFor(defaults), dir.file("kvhost/kestrova"));
  // A relative folder is ignored, as the XDG rules ask, and the path falls back to .local/share
  // under HOME. HOME is set to the temporary folder so that the result is known.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", dir.path().c_str(), 1);
  EXPECT_EQ(kv::LinuxPlatform::stateDirFor(defaults), dir.file(".local/share/kvhost/kestrova"));
  restore("HOME", home);
  restore("XDG_DATA_HOME", dataHome);
}
