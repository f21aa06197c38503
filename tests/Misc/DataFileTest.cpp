/*
 * Exercises the file helpers on real temporary folders, and the JSON quoting and time format
 * beside them. Files are written, moved or appended to, then read back under a size limit, and the
 * folder's entries are counted to show that nothing extra remains. Failures are told apart by the
 * missing flag and by a reason text. Each file test makes its own folder, so the tests do not
 * depend on one another.
 */
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "Misc/DataFile.h"
#include "Misc/JsonText.h"
#include "support/TempDir.h"

namespace {

// Names that begin with a dot are left out, which drops the entries for the folder itself and its
// parent. A folder that cannot be opened gives -1, which matches no expected count.
int filesIn(const std::string& folder) {
  int count = 0;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return -1;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') ++count;
  }
  closedir(dir);
  return count;
}

}  // namespace

TEST(DataFile, AtomicWriteReplacesTheFileOrLeavesItAlone) {
  TempDir dir;
  std::string path = dir.file("record.dat");
  std::string error;
  ASSERT_TRUE(DataFile::writeAtomically(path, "first", error)) << error;
  ASSERT_TRUE(DataFile::writeAtomically(path, "second", error)) << error;
  std::string bytes;
  ASSERT_TRUE(DataFile::read(path, bytes, 100));
  EXPECT_EQ(bytes, "second");
  EXPECT_EQ(filesIn(dir.path()), 1);  // no temporary file stays behind

  // A folder that cannot hold the file: the write fails and says why.
  dir.write("plain", "not a folder");
  // A path that leads through a regular file fails for every user, whereas a folder without write
  // permission would not stop root.
  EXPECT_FALSE(DataFile::writeAtomically(dir.file("plain/record.dat"), "x", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(DataFile::appendLine(dir.file("plain/log.jsonl"), "x", error));

  bool missing = false;
  EXPECT_FALSE(DataFile::read(dir.file("none"), bytes, 100, &missing));
  EXPECT_TRUE(missing);
  // The six bytes of "second" exceed the limit of 3. The file exists, so missing must turn false
  // again after the call above set it.
  EXPECT_FALSE(DataFile::read(path, bytes, 3, &missing));  // larger than allowed
  EXPECT_FALSE(missing);
}

TEST(DataFile, OnlyRegularFilesAreReadOrAppendedToAndNothingWaits) {
  TempDir dir;
  // A plain blocking open of a FIFO waits for the other end, so a helper that did this would hang
  // the test.
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.file("folder"));
  int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string socketPath = dir.file("socket");
  // sun_path is a small fixed array; the strict comparison leaves room for the terminating zero
  // that strcpy writes.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  // Binding is what creates the socket's entry in the folder.
  ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  struct {
    const char* name;
    const char* found;
  } cases[] = {{"fifo", "it is a FIFO"}, {"folder", "it is a folder"}, {"socket", "it is a socket"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The outputs start with the opposite of what is expected, so the read has to clear the bytes
    // and reset missing itself.
    std::string bytes = "left over";
    bool missing = true;
    std::string reason;
    EXPECT_FALSE(DataFile::read(dir.file(c.name), bytes, 100, &missing, &reason));
    EXPECT_FALSE(missing);
    EXPECT_EQ(reason, c.found);
    EXPECT_TRUE(bytes.empty());
    std::string error;
    EXPECT_FALSE(DataFile::appendLine(dir.file(c.name), "x", error));
    EXPECT_EQ(error, c.found);
  }
  close(listening);
  // A FIFO with a reader is refused too, and nothing is written into it.
  int reader = open(dir.file("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string error;
  // With a reader present, even a non-blocking open for writing would succeed, so the refusal has
  // to come from the file's type.
  EXPECT_FALSE(DataFile::appendLine(dir.file("fifo"), "x", error));
  char byte = 0;
  // An empty FIFO gives 0 without a writer or -1 with one; a result of 1 would mean that a byte
  // got through.
  EXPECT_LE(read(reader, &byte, 1), 0);
  close(reader);
}

TEST(DataFile, KeptCopiesTakeTheFirstFreeNameAndNeverReplaceOne) {
  TempDir dir;
  std::string stem = dir.file("save.damaged");
  std::string kept;
  std::string error;
  // The first copy takes the bare stem, and later ones are numbered from 2, so the third becomes
  // save.damaged.3.dat.
  for (int i = 1; i <= 3; ++i) {
    dir.write("save.dat", "copy " + std::to_string(i));
    ASSERT_TRUE(DataFile::moveAside(dir.file("save.dat"), stem, ".dat", kept, error)) << error;
  }
  EXPECT_EQ(DataFile::baseName(kept), "save.damaged.3.dat");
  ASSERT_TRUE(DataFile::writeAside("copy 4", stem, ".dat", kept, error)) << error;
  EXPECT_EQ(DataFile::baseName(kept), "save.damaged.4.dat");
  const char* names[] = {"save.damaged.dat", "save.damaged.2.dat", "save.damaged.3.dat",
                         "save.damaged.4.dat"};
  for (int i = 0; i < 4; ++i) {
    std::string bytes;
    ASSERT_TRUE(DataFile::read(dir.file(names[i]), bytes, 100)) << names[i];
    EXPECT_EQ(bytes, "copy " + std::to_string(i + 1));
  }
  EXPECT_EQ(filesIn(dir.path()), 4);  // the original moved, no temporary file left
  EXPECT_FALSE(DataFile::moveAside(dir.file("gone.dat"), stem, ".dat", kept, error));
  EXPECT_FALSE(error.empty());
}

TEST(DataFile, KeyValueRecordsRoundTrip) {
  TempDir dir;
  std::string path = dir.file("r.dat");
  std::string error;
  // Characters that would break the key=value lines are dropped, not escaped: "b=c" returns as
  // "bc" and "two\nlines" as "twolines".
  ASSERT_TRUE(
      DataFile::writeKeyValues(path, "comment", {{"a", "1"}, {"b=c", "two\nlines"}}, error));
  std::map<std::string, std::string> values;
  ASSERT_TRUE(DataFile::readKeyValues(path, values));
  std::map<std::string, std::string> expected = {{"a", "1"}, {"bc", "twolines"}};
  EXPECT_EQ(values, expected);
}

TEST(JsonText, QuotesEverythingAJsonReaderNeedsEscaped) {
  struct Case {
    std::string text;
    std::string json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
      {"a\nb\tc\r", "\"a\\nb\\tc\\r\""},
      {std::string("nul\0x", 5), "\"nul\\u0000x\""},
      {"caf\xC3\xA9", "\"caf\xC3\xA9\""},            // valid UTF-8 stays
      {"bad\xC3", "\"bad\\ufffd\""},                 // cut sequence
      {"\xC0\xAF", "\"\\ufffd\\ufffd\""},            // overlong form
      {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""}  // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(JsonText::quoted(c.text), c.json);
  EXPECT_EQ(JsonText::isoTime(0), "1970-01-01T00:00:00Z");
  EXPECT_EQ(JsonText::isoTime(1700000000), "2023-11-14T22:13:20Z");
}
