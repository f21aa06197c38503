// Whatever lies in the client's state folder in the place of one of its
// files (a FIFO, a folder, JSON nested a million deep, text that is no JSON)
// is read without waiting, reads as empty, is logged once by name and by
// what is wrong with it, and gives way to the next good write.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Model/KVPromo.h"
#include "Model/KVUtilities.h"
#include "Platform/KVFiles.h"
#include "Platform/KVSecureStore.h"
#include "Platform/KVTestPlatform.h"
#include "support/KvEndsByItself.h"
#include "support/KvTempDir.h"

using kv::Json;

namespace {

// One way in which a state file's place can be taken. make may assume that the parent folder
// exists and that nothing is there yet.
struct HostileForm {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* problem;  // as the log gives it
  bool replaceable;     // a write can take its place
};

void writeText(const std::string& path, const std::string& text) {
  // The stream is a temporary and closes at the end of the statement, so the text is on disk when
  // this returns.
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<HostileForm> hostileForms() {
  return {
      {"FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       "it is a FIFO", true},
      {"folder", [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); },
       "it is a folder", false},
      {"a million arrays deep",
       [](const std::string& path) {
         // Balanced brackets, so the text is valid JSON and depth is the only thing wrong with it.
         writeText(path, std::string(1000000, '[') + std::string(1000000, ']'));
       },
       "it is nested deeper than 256 levels", true},
      {"objects 5000 deep",
       [](const std::string& path) {
         std::string text;
         for (int i = 0; i < 5000; ++i) text += "{\"token\":";
         writeText(path, text + "1" + std::string(5000, '}'));
       },
       "it is nested deeper than 256 levels", true},
      {"no JSON", [](const std::string& path) { writeText(path, "{\"promos\":"); },
       "it is not valid JSON", true},
  };
}

// One file of the state folder, as the client reads and writes it.
struct StateFile {
  const char* name;  // under the state folder
  // These functions go through the client's own entry points rather than the file itself, so the
  // test sees what the client would see.
  std::function<bool()> readsEmpty;
  std::function<bool()> write;
  std::function<bool()> readsWritten;
};

const char* const kUserService = "net.kestrova.sdk";

// The functions hold references to the current platform and its cache, so this must be called
// after the platform is installed, and the result is good only until the next one replaces it.
std::vector<StateFile> stateFiles(const std::string& state) {
  auto& platform = kv::Platform::current();
  auto& cache = platform.objectCache(kv::KVPromo::kCacheName);
  return {
      {"defaults.json",
       [&platform] { return !platform.userDefaults().value("kv_promos_last_popup_time_key"); },
       [&platform] { return platform.userDefaults().setValue("kv_promos_last_popup_time_key", 5.0); },
       [state] {
         // A second store opened on the same file has to read it from disk. Asking the platform's
         // own store could return the value it still holds in memory.
         kv::UserDefaults later(state + "/defaults.json");
         return later.doubleValue("kv_promos_last_popup_time_key") == 5.0;
       }},
      {"cache/KestrovaSDKCache/promos.json", [] { return !kv::KVPromo::cachedPromos(); },
       [&cache] {
         auto promo = kv::KVPromo::initWithAttributes(Json{{"token", "T1"}, {"max_popup", 3}});
         return cache.write(kv::KVPromo::kCacheEntry, Json{{"T1", promo->encode()}});
       },
       [&cache] {
         // Drops the copy that the write left in memory, so the entry has to come from the file.
         cache.forgetMemory();
         auto promos = kv::KVPromo::cachedPromos();
         return promos && promos->count("T1") == 1;
       }},
      {"secure/net.kestrova.sdk.promos.config.json",
       [] { return !kv::KVPromo::popupInterval(); },
       [&platform] {
         return platform.secureStore().write(kv::KVPromo::configService(), "popup_interval", 2.0);
       },
       [] { return kv::KVPromo::popupInterval() == 2.0f; }},
      {"secure/net.kestrova.sdk.json",
       [&platform] { return platform.secureStore().keys(kUserService).empty(); },
       [&platform] {
         return platform.secureStore().write(kUserService, "user", Json{{"email", "e@x.io"}});
       },
       [&platform] { return platform.secureStore().read(kUserService, "user").has_value(); }},
  };
}

// Counts the log lines that contain the path. Each comparison adds 1 or 0.
size_t linesNaming(const kv::CapturingLogger& log, const std::string& path) {
  size_t n = 0;
  for (const auto& line : log.lines()) n += line.find(path) != std::string::npos;
  return n;
}

}  // namespace

TEST(KestrovaHostileStateFiles, EachFileInEachHostileFormReadsAsEmptyAndGivesWay) {
  for (const HostileForm& form : hostileForms()) {
    kvtest::TempDir dir;
    const std::string state = dir.file("state");
    // A fresh platform for each form starts with an empty log and no remembered values, which the
    // count of log lines below depends on.
    auto& platform = kv::TestPlatform::installFresh(state);
    // A store that keeps its records as files, placed where the paths in the table expect them.
    platform.setSecureStore(std::make_shared<kv::FileSecureStore>(state + "/secure"));
    for (const StateFile& file : stateFiles(state)) {
      const std::string what = std::string(file.name) + " as " + form.name;
      const std::string path = state + "/" + file.name;
      // The client has not written anything yet, so the folder that will hold the hostile file may
      // not exist.
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      form.make(path);
      platform.objectCache(kv::KVPromo::kCacheName).forgetMemory();

      // Opening a FIFO for reading normally waits for a writer. The helper gives back no value if
      // the read was held up, so the test reports that instead of hanging.
      auto empty = kvtest::endsByItself(path, file.readsEmpty);
      ASSERT_TRUE(empty.has_value()) << what << " held the read up";
      EXPECT_TRUE(*empty) << what;
      EXPECT_TRUE(platform.log().contains("[Kestrova] Ignoring " + path + ": " + form.problem))
          << what;
      // Reads a second time on purpose: the file must still read as empty, but the problem must
      // not be logged again.
      ASSERT_TRUE(kvtest::endsByItself(path, file.readsEmpty).value_or(false)) << what;
      EXPECT_EQ(linesNaming(platform.log(), path), 1u) << what << ": logged once";

      // A folder cannot be replaced by a write, so there the write must report failure; for the
      // other forms it must succeed.
      EXPECT_EQ(file.write(), form.replaceable) << what;
      struct stat info;
      // lstat looks at the entry itself and would not follow a link, so the checks below concern
      // what really stands at the path.
      ASSERT_EQ(lstat(path.c_str(), &info), 0) << what;
      if (form.replaceable) {
        EXPECT_TRUE(S_ISREG(info.st_mode)) << what;
        // The text files were made with whatever mode the process gives new files, so 0600 here
        // comes from the client's write.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << what;
        EXPECT_TRUE(file.readsWritten()) << what;
      } else {
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << what << ": kept as it was";
      }
    }
  }
}

TEST(KestrovaHostileStateFiles, ADeviceIdThatCannotBeReadIsReplacedByANewOne) {
  // The 2 MB file is refused for its size, before its nesting matters. "0F0E0D0C" is only the
  // first group of an id, so the file can be read but holds nothing usable.
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* problem;
    bool replaceable;
  } cases[] = {
      {"FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       "it is a FIFO", true},
      {"folder", [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); },
       "it is a folder", false},
      {"2 MB", [](const std::string& path) { writeText(path, std::string(2000000, '[')); },
       "it is larger than 4096 bytes", true},
      {"no id", [](const std::string& path) { writeText(path, "0F0E0D0C\n"); },
       "it holds no device id", true},
  };
  for (const auto& c : cases) {
    kvtest::TempDir dir;
    auto& platform = kv::TestPlatform::installFresh();
    const std::string path = dir.file("device-id");
    c.make(path);
    auto id = kvtest::endsByItself<std::string>(
        path, [&dir] { return kv::KVUtilities::deviceIdInFolder(dir.path()); });
    ASSERT_TRUE(id.has_value()) << c.name << " held the read up";
    EXPECT_TRUE(kv::KVUtilities::isDeviceId(*id)) << c.name;
    EXPECT_TRUE(platform.log().contains("[Kestrova] Ignoring " + path + ": " + c.problem)) << c.name;
    // Kept from now on, where a write can take the place.
    EXPECT_EQ(kv::KVUtilities::deviceIdInFolder(dir.path()) == *id, c.replaceable) << c.name;
  }
}
