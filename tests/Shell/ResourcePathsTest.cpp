/*
 * Checks how content names and save names become paths, which names are refused, which files may
 * be opened and how the documents folder is made. The tests work on the shared ResourcePaths
 * instance, so the fixture puts in fixed roots before each test and gives the earlier values back
 * afterwards. The name tests compare the returned strings, while the file tests work on real
 * entries, mostly in a temporary folder. Failures are judged twice: by the empty or false result
 * and by what was logged.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "Shell/ResourcePaths.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class ResourcePathsTest : public testing::Test {
 protected:
  // The hi-res flag is saved but not set here: a test that depends on it must set it itself, as
  // the table test does for each row.
  void SetUp() override {
    paths = ResourcePaths::instance();
    oldBundle = paths->getBundlePath();
    oldDocuments = paths->getDocumentsPath();
    oldHiRes = paths->isHiRes();
    paths->setBundlePath("/opt/game/content");
    paths->setDocumentsPath("/home/player/.local/share/quarvl");
  }
  void TearDown() override {
    paths->setBundlePath(oldBundle);
    paths->setDocumentsPath(oldDocuments);
    paths->setHiRes(oldHiRes);
  }

  ResourcePaths* paths;
  std::string oldBundle;
  std::string oldDocuments;
  bool oldHiRes;
};

}  // namespace

TEST_F(ResourcePathsTest, ResolvesIntoTheThreeContentFolders) {
  // A plain name goes to Content whatever the hi-res flag says, as the first two rows show.
  // Otherwise the flag picks the folder: players/players_sheet.png comes from Content-hires or
  // Content-lowres. The last row keeps a name with two dots inside a folder name: only a whole
  // ".." component is refused.
  struct Case {
    const char* name;
    bool plain;
    bool hiRes;
    const char* path;
  } cases[] = {
      {"ui/hud.ini", true, true, "/opt/game/content/Content/ui/hud.ini"},
      {"ui/hud.ini", true, false, "/opt/game/content/Content/ui/hud.ini"},
      {"players/players_sheet.png", false, true,
       "/opt/game/content/Content-hires/players/players_sheet.png"},
      {"players/players_sheet.png", false, false,
       "/opt/game/content/Content-lowres/players/players_sheet.png"},
      {"gameFlow.xml", true, true, "/opt/game/content/Content/gameFlow.xml"},
      {"a..b/c.png", false, true, "/opt/game/content/Content-hires/a..b/c.png"},
  };
  for (const Case& c : cases) {
    paths->setHiRes(c.hiRes);
    EXPECT_EQ(paths->resolve(c.name, c.plain), c.path) << c.name;
  }
}

// The extension is added even where the name already has one: level.sav becomes level.sav.dat.
TEST_F(ResourcePathsTest, SaveNamesGetTheExtension) {
  EXPECT_EQ(paths->documentPath("level.sav"), "/home/player/.local/share/quarvl/level.sav.dat");
  EXPECT_EQ(paths->documentPath("game.sav"), "/home/player/.local/share/quarvl/game.sav.dat");
}

TEST_F(ResourcePathsTest, NamesThatLeaveTheirFolderAreRefused) {
  // "ui/.." stays inside the root but names the folder itself, so it is refused like the names
  // that climb out.
  const char* bad[] = {"../secret.png", "ui/../../etc/passwd", "/etc/passwd", "..", "", "ui/.."};
  for (const char* name : bad) {
    // A new capture for each name, so that lines[0] comes from this name's first refusal and not
    // from an earlier one.
    LogCapture log;
    EXPECT_EQ(paths->resolve(name, true), "") << name;
    EXPECT_EQ(paths->resolve(name, false), "") << name;
    EXPECT_EQ(paths->documentPath(name), "") << name;
    ASSERT_FALSE(log.lines.empty()) << name;
    EXPECT_NE(log.lines[0].find("Refused content name"), std::string::npos) << log.lines[0];
  }
  // A save name is one file in the documents folder: no sub-folders.
  LogCapture log;
  EXPECT_EQ(paths->documentPath("saves/game.sav"), "");
  EXPECT_TRUE(log.contains("[QUARVL]: Refused save name outside the documents folder: \"saves/game.sav\""));
}

TEST_F(ResourcePathsTest, FileExistsOpensOnlyReadableFiles) {
  TempDir dir;
  dir.write("present.txt", "hello");
  std::ifstream stream;
  EXPECT_TRUE(fileExists(stream, dir.file("present.txt")));
  std::string word;
  // Reading a word shows that the stream is left open at the start of the file, ready for the
  // caller.
  stream >> word;
  EXPECT_EQ(word, "hello");

  LogCapture log;
  std::ifstream missing;
  EXPECT_FALSE(fileExists(missing, dir.file("absent.txt")));
  std::ifstream empty;
  EXPECT_FALSE(fileExists(empty, ""));
  EXPECT_TRUE(log.lines.empty()) << "a missing file is the caller's to report";

  // Anything else is refused without waiting, saying what it is: a FIFO with
  // no writer would hold a plain open up for ever.
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* kind;
  } others[] = {{dir.path(), "a folder"}, {dir.file("fifo"), "a FIFO"}, {"/dev/null", "a character device"}};
  for (const auto& other : others) {
    std::ifstream stream;
    EXPECT_FALSE(fileExists(stream, other.path)) << other.path;
    EXPECT_FALSE(stream.is_open());
    EXPECT_TRUE(log.contains("[QUARVL]: Cannot read the content file " + other.path + ": it is " +
                             other.kind))
        << other.path;
  }

  // Nor is one of a size no content file has (the game would read it whole).
  dir.write("large.xml", "");
  const std::string large = dir.file("large.xml");
  // Resizing gives the length without writing the content. The limit is inclusive: one byte more
  // is refused, and the same file cut to exactly the limit opens.
  std::filesystem::resize_file(large, MAX_CONTENT_FILE_SIZE + 1);
  std::ifstream tooLarge;
  EXPECT_FALSE(fileExists(tooLarge, large));
  EXPECT_TRUE(log.contains("[QUARVL]: Cannot read the content file " + large + ": it is larger than " +
                           std::to_string(MAX_CONTENT_FILE_SIZE) + " bytes"));
  std::filesystem::resize_file(large, MAX_CONTENT_FILE_SIZE);
  std::ifstream atTheLimit;
  EXPECT_TRUE(fileExists(atTheLimit, large));
}

TEST_F(ResourcePathsTest, DocumentsFolderIsCreatedPrivate) {
  TempDir dir;
  // None of the three folders exists yet, so the missing parents have to be made too.
  paths->setDocumentsPath(dir.file("deep/er/quarvl"));
  EXPECT_TRUE(paths->ensureDocumentsFolder());
  struct stat info;
  ASSERT_EQ(stat(dir.file("deep/er/quarvl").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // The mask drops the file type bits and leaves the permissions: everything for the owner,
  // nothing for group and others.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(paths->ensureDocumentsFolder());

  dir.write("plainfile", "x");
  // A regular file stands where a parent folder is needed, so creation must fail and be logged.
  paths->setDocumentsPath(dir.file("plainfile/quarvl"));
  LogCapture log;
  EXPECT_FALSE(paths->ensureDocumentsFolder());
  EXPECT_FALSE(log.lines.empty());
}
