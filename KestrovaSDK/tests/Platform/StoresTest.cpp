// The stores keep their data whole: files are private (0600 in 0700 folders),
// written through a temporary file and a rename, and a damaged file reads as
// empty instead of failing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "Net/KVJson.h"
#include "Platform/KVFiles.h"
#include "Platform/KVObjectCache.h"
#include "Platform/KVSecureStore.h"
#include "Platform/KVUserDefaults.h"
#include "support/KvTempDir.h"

using kv::Json;

namespace {

// Exercises the file helpers and the stores built on them, each test in its own temporary folder.
// The usual path is to write through one object, then read through a second one on the same folder
// or file, which shows that the data really reached the disk. Damage is made by writing bad text
// straight to a store's file, behind its back. This helper counts folder entries, so a leftover
// temporary file shows up as a count above one.
size_t filesIn(const std::string& folder) {
  size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    (void)entry;
    ++n;
  }
  return n;
}

}  // namespace

TEST(KestrovaFiles, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
  kvtest::TempDir dir;
  std::string path = dir.file("data.json");
  ASSERT_TRUE(kv::files::writeAtomically(path, "first", 0600));
  // The new text has another length than the old one, so leftovers of the first write would show
  // in the comparison below.
  ASSERT_TRUE(kv::files::writeAtomically(path, "second, longer", 0600));
  EXPECT_EQ(*kv::files::read(path), "second, longer");
  EXPECT_EQ(kvtest::modeOf(path), 0600u);
  EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(KestrovaFiles, FailedWriteKeepsTheOldFile) {
  kvtest::TempDir dir;
  std::string path = dir.file("data.json");
  ASSERT_TRUE(kv::files::writeAtomically(path, "the good copy", 0600));
  // A file-size limit makes the write fail half-way, even for root.
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // 64 bytes lie between the 13 of the good copy and the 4096 about to be written. Only the soft
  // limit is lowered, so the process may raise it again without special rights.
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  bool written = kv::files::writeAtomically(path, std::string(4096, 'x'), 0600);
  // The limit holds for the whole process, so it is lifted before the checks, whose own output
  // might otherwise hit it.
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(written);
  EXPECT_EQ(*kv::files::read(path), "the good copy");
  EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(KestrovaFiles, SafeNamesStayOneComponent) {
  for (std::string name : {"../../etc/passwd", "..", ".", "", "a/b", "x%2Fy"}) {
    std::string safe = kv::files::safeName(name);
    EXPECT_EQ(safe.find('/'), std::string::npos) << name;
    EXPECT_NE(safe, "..");
    EXPECT_NE(safe, ".");
    EXPECT_FALSE(safe.empty());
  }
  EXPECT_EQ(kv::files::safeName("com.example.kestrova.features"), "com.example.kestrova.features");
  // Two different names must not end up as one file name, or the items of two services would mix.
  EXPECT_NE(kv::files::safeName("a/b"), kv::files::safeName("a%2Fb"));
}

TEST(KestrovaFileSecureStore, WritesPrivateFilesAndReplacesAndRemoves) {
  kvtest::TempDir dir;
  std::string folder = dir.file("secure");
  kv::FileSecureStore store(folder);
  ASSERT_TRUE(store.write("svc", "user", Json{{"email", "a@b.example"}, {"email_verified", true}}));
  ASSERT_TRUE(store.write("svc", "token", "abc"));
  ASSERT_TRUE(store.write("svc.features", "f1", Json{{"unique_id", "f1"}}));
  EXPECT_EQ(kvtest::modeOf(folder), 0700u);
  EXPECT_EQ(kvtest::modeOf(store.fileFor("svc")), 0600u);

  // A second store on the same folder (a later launch) reads the same items.
  kv::FileSecureStore again(folder);
  EXPECT_EQ(*again.read("svc", "token"), "abc");
  EXPECT_EQ((*again.read("svc", "user"))["email_verified"], true);
  // The keys come back in sorted order, not in the order of writing: "user" was stored before
  // "token".
  EXPECT_EQ(again.keys("svc"), (std::vector<std::string>{"token", "user"}));

  ASSERT_TRUE(again.write("svc", "token", "replaced"));
  // The first store sees what the second one wrote, so it must not answer from its own earlier
  // write of "abc".
  EXPECT_EQ(*store.read("svc", "token"), "replaced");

  EXPECT_TRUE(store.remove("svc", "token"));
  EXPECT_FALSE(store.remove("svc", "token"));  // nothing left to remove
  EXPECT_FALSE(store.read("svc", "token").has_value());
  EXPECT_TRUE(store.read("svc", "user").has_value());
  // "svc" is a prefix of "svc.features", yet removing an item from the one leaves the other's
  // items alone.
  EXPECT_TRUE(store.read("svc.features", "f1").has_value());
}

TEST(KestrovaFileSecureStore, DamagedFileReadsAsEmptyAndIsReplacedOnWrite) {
  kvtest::TempDir dir;
  kv::FileSecureStore store(dir.file("secure"));
  ASSERT_TRUE(store.write("svc", "user", "x"));
  // The file is replaced whole but with text that does not parse, so the failure below comes from
  // the content and not from a missing file.
  ASSERT_TRUE(kv::files::writeAtomically(store.fileFor("svc"), "{not json", 0600));
  EXPECT_FALSE(store.read("svc", "user").has_value());
  EXPECT_TRUE(store.keys("svc").empty());
  ASSERT_TRUE(store.write("svc", "user", "y"));
  EXPECT_EQ(*store.read("svc", "user"), "y");
}

TEST(KestrovaFileSecureStore, ServiceNamesCannotLeaveTheFolder) {
  kvtest::TempDir dir;
  kv::FileSecureStore store(dir.file("secure"));
  ASSERT_TRUE(store.write("../escape", "k", "v"));
  // Joined unchanged to the "secure" folder, the service name would lead one level up, to this
  // very path.
  EXPECT_FALSE(std::filesystem::exists(dir.file("escape.json")));
  EXPECT_EQ(std::filesystem::path(store.fileFor("../escape")).parent_path(),
            std::filesystem::path(dir.file("secure")));
}

TEST(KestrovaMemorySecureStore, ReplacesRemovesAndCanBeMadeToFail) {
  kv::MemorySecureStore store;
  EXPECT_FALSE(store.remove("svc", "missing"));
  ASSERT_TRUE(store.write("svc", "k", 1));
  ASSERT_TRUE(store.write("svc", "k", 2));
  EXPECT_EQ(*store.read("svc", "k"), 2);
  // From here both write and remove report failure, and the stored 2 stays as it was.
  store.failWrites = true;
  EXPECT_FALSE(store.write("svc", "k", 3));
  EXPECT_FALSE(store.remove("svc", "k"));
  EXPECT_EQ(*store.read("svc", "k"), 2);
}

TEST(KestrovaObjectCache, KeepsEntriesOnDiskAcrossInstances) {
  kvtest::TempDir dir;
  std::string folder = dir.file("cache/KestrovaSDKCache");
  {
    kv::ObjectCache cache(folder);
    ASSERT_TRUE(cache.write("promos", Json{{"T1", {{"token", "T1"}}}}));
    // A write replaces the entry under its name and does not merge into it, which is why T1 is
    // gone below.
    ASSERT_TRUE(cache.write("promos", Json{{"T2", {{"token", "T2"}}}}));
  }
  kv::ObjectCache later(folder);
  auto promos = later.read("promos");
  ASSERT_TRUE(promos.has_value());
  EXPECT_TRUE(promos->contains("T2"));
  EXPECT_FALSE(promos->contains("T1"));
  EXPECT_TRUE(later.remove("promos"));
  // Without this, the read below could be answered from memory and would not show that the file is
  // gone too.
  later.forgetMemory();
  EXPECT_FALSE(later.read("promos").has_value());
}

TEST(KestrovaObjectCache, DamagedEntryReadsAsMissing) {
  kvtest::TempDir dir;
  kv::ObjectCache cache(dir.path());
  ASSERT_TRUE(cache.write("promos", Json::object()));
  ASSERT_TRUE(kv::files::writeAtomically(dir.file("promos.json"), "\x01garbage", 0600));
  // The valid object was just written through this same cache, so its memory has to be dropped
  // before the damaged file is looked at.
  cache.forgetMemory();
  EXPECT_FALSE(cache.read("promos").has_value());
}

TEST(KestrovaUserDefaults, PersistsPrivatelyAndSurvivesADamagedFile) {
  kvtest::TempDir dir;
  std::string file = dir.file("state/defaults.json");
  {
    kv::UserDefaults defaults(file);
    // The fraction .5 shows that a time is stored as a real number and not cut to whole seconds.
    ASSERT_TRUE(defaults.setValue("kv_promos_last_popup_time_key", 1798761600.5));
    ASSERT_TRUE(defaults.setValue("other", "text"));
    ASSERT_TRUE(defaults.remove("other"));
  }
  EXPECT_EQ(kvtest::modeOf(file), 0600u);
  kv::UserDefaults again(file);
  EXPECT_DOUBLE_EQ(again.doubleValue("kv_promos_last_popup_time_key"), 1798761600.5);
  EXPECT_FALSE(again.value("other").has_value());
  EXPECT_EQ(again.stringValue("kv_promos_last_popup_time_key"), "");  // wrong kind reads empty

  ASSERT_TRUE(kv::files::writeAtomically(file, "[1,2", 0600));
  kv::UserDefaults damaged(file);
  EXPECT_FALSE(damaged.value("kv_promos_last_popup_time_key").has_value());
  // Damage costs the old values but does not block new ones.
  EXPECT_TRUE(damaged.setValue("k", 1));
}
