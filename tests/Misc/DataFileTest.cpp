#include <dirent.h>
#include <gtest/gtest.h>

#include "Misc/DataFile.h"
#include "Misc/JsonText.h"
#include "support/TempDir.h"

namespace {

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
  EXPECT_FALSE(DataFile::writeAtomically(dir.file("plain/record.dat"), "x", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(DataFile::appendLine(dir.file("plain/log.jsonl"), "x", error));

  bool missing = false;
  EXPECT_FALSE(DataFile::read(dir.file("none"), bytes, 100, &missing));
  EXPECT_TRUE(missing);
  EXPECT_FALSE(DataFile::read(path, bytes, 3, &missing));  // larger than allowed
  EXPECT_FALSE(missing);
}

TEST(DataFile, KeyValueRecordsRoundTrip) {
  TempDir dir;
  std::string path = dir.file("r.dat");
  std::string error;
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
