// The real program on a copy of the demo content with one hostile file in
// it, asked to play the first level: every run ends by itself, at once, with
// a line that says which file was wrong and how. A FIFO with no writer held
// the game up in its open for good, and one entity used many times in a
// level or in a title of the game flow took minutes to read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "support/TempDir.h"

namespace {

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// What is done to the content folder before the run.
using Spoil = std::function<void(const std::string& content)>;

// A FIFO in the place of a file of the content.
Spoil fifoAt(const std::string& relative) {
  return [relative](const std::string& content) {
    std::string path = content + "/" + relative;
    ASSERT_EQ(unlink(path.c_str()), 0) << path;
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
  };
}

Spoil removed(const std::string& relative) {
  return [relative](const std::string& content) {
    ASSERT_EQ(unlink((content + "/" + relative).c_str()), 0) << relative;
  };
}

// The file with an internal subset declaring one entity of 5000 characters
// before its root element, and the first match of the pattern given as the
// replacement followed by that entity 5000 times.
Spoil entityIn(const std::string& relative, const std::string& root, const std::string& pattern,
               const std::string& replacement) {
  return [=](const std::string& content) {
    std::string path = content + "/" + relative;
    std::string text = readText(path);
    std::string uses;
    for (int i = 0; i < 5000; ++i) uses += "&e;";
    size_t at = text.find("<" + root);
    ASSERT_NE(at, std::string::npos) << path;
    text.insert(at, "<!DOCTYPE " + root + " [<!ENTITY e \"" + std::string(5000, 'x') + "\">]>\n");
    std::string used = std::regex_replace(text, std::regex(pattern), replacement + uses + "\"",
                                          std::regex_constants::format_first_only);
    ASSERT_NE(used, text) << path;
    writeText(path, used);
  };
}

}  // namespace

TEST(HostileContentGl, EachRunEndsByItselfNamingWhatWasWrong) {
  const struct {
    const char* name;
    Spoil spoil;
    bool stops;        // or plays on without the file
    const char* line;  // a line of the log, or its end
  } cases[] = {
      {"an entity in a level",
       entityIn("Content-hires/levels/tutorial_first.tmx", "map", "<property name=\"[^\"]*\" value=\"[^\"]*\"",
                "<property name=\"hostile\" value=\""),
       true,
       "[QUARVL]: TmxParser: levels/tutorial_first.tmx: it declares the entity \"e\"; documents that "
       "declare entities are not read"},
      {"an entity in a title of the game flow",
       entityIn("Content/gameFlow.xml", "game", "title=\"[^\"]*\"", "title=\""), true,
       "[QUARVL]: gameFlow.xml is refused: it declares the entity \"e\"; documents that declare "
       "entities are not read"},
      {"a FIFO as the level's tile picture", fifoAt("Content-hires/levels/tiles.png"), true,
       "/Content-hires/levels/tiles.png): it is a FIFO (in levels/tutorial_first.tmx, tile set \"tiles\")"},
      {"a FIFO as the menu background", fifoAt("Content-hires/ui/main_menu_back.png"), true,
       "/Content-hires/ui/main_menu_back.png): it is a FIFO (in ui/main_menu.mnu, line 1)"},
      {"a FIFO as a sound effect", fifoAt("Content/audio/select.wav"), true,
       "/Content/audio/select.wav): cannot open the file: it is a FIFO (in ui/main_menu.mnu, line 1)"},
      {"a FIFO as the menus' font", fifoAt("Content/ui/lucida-bold.fnt"), true,
       "/Content/ui/lucida-bold.fnt: it is a FIFO"},
      {"a FIFO as the level file", fifoAt("Content-hires/levels/tutorial_first.tmx"), false,
       "/Content-hires/levels/tutorial_first.tmx: it is a FIFO"},
      {"a FIFO as the menu music", fifoAt("Content/audio/intro.m4a"), false,
       "/Content/audio/intro.m4a: cannot open the file: it is a FIFO"},
      {"no skyline picture", removed("Content-hires/levels/skyline.png"), true,
       "/Content-hires/levels/skyline.png): the file does not open (in levels/sky_tutorial.tmx, tile "
       "set \"tiles\", for levels/tutorial_first.tmx, property \"skyline\")"},
      {"no skyline", removed("Content-hires/levels/sky_tutorial.tmx"), true,
       "[QUARVL]: TmxParser: cannot open levels/sky_tutorial.tmx (in levels/tutorial_first.tmx, "
       "property \"skyline\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir content;
    TempDir data;
    std::filesystem::copy(QUARVL_SOURCE_DIR "/content", content.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    c.spoil(content.path());
    // A hang shows as the time-out's own status rather than as the test's.
    std::string command = "timeout 120 " + std::string(QUARVL_BINARY_PATH) + " --content " +
                          content.path() + " --data " + data.path() +
                          " --frames 200 --level tutorial.first > " + data.file("log.txt") + " 2>&1";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    std::string log = readText(data.file("log.txt"));
    EXPECT_NE(WEXITSTATUS(status), 124) << "the run did not end by itself\n" << log;
    EXPECT_EQ(WEXITSTATUS(status) != 0, c.stops) << WEXITSTATUS(status) << "\n" << log;
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
    if (c.stops) EXPECT_NE(log.find("Assertion failed: "), std::string::npos) << log;
  }
}
