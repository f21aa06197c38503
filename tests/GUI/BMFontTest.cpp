// Font descriptions: the XML form we read, checked against the text form of
// the same fonts in the corpus; every other form and broken files refused;
// screen scaling and the measuring rules.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>

#include "GUI/BMFont.h"
#include "support/ContentFolder.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Feeds font descriptions to a fresh BMFont per case, from corpus files, temporary files or
// strings, and compares the stored numbers, the return value and the captured log lines with what
// is expected. textFormChars is a second, independent parser that supplies the expected numbers
// for the corpus fonts. readFile passes a file's path on as the name that messages must carry. The
// later tests write their own small descriptions, so each expected number can be worked out from
// the text beside it.
const std::string kCorpus = QUARVL_CORPORA_DIR "/bmfont/data/";

// The "char" lines of a description in the text form, as key -> value.
std::map<int, std::map<std::string, int>> textFormChars(const std::string& path, int& lineHeight) {
  std::map<int, std::map<std::string, int>> chars;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string tag;
    words >> tag;
    std::map<std::string, int> values;
    std::string word;
    while (words >> word) {
      size_t eq = word.find('=');
      // For "x=12" eq is 1, which gives key "x" and value 12. A quoted text value reads as 0, and
      // pieces of one that contain no '=' are dropped.
      if (eq != std::string::npos) values[word.substr(0, eq)] = std::atoi(word.c_str() + eq + 1);
    }
    if (tag == "char") chars[values["id"]] = values;
    if (tag == "common") lineHeight = values["lineHeight"];
  }
  return chars;
}

bool readFile(BMFont& font, const std::string& path, float scale) {
  std::ifstream in(path);
  return font.readDescription(in, path, scale);
}

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be opened gives an empty list rather than an error, so callers have to
  // check that they got something.
  while (dirent* entry = dir ? readdir(dir) : nullptr) {
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  }
  if (dir) closedir(dir);
  return names;
}

}  // namespace

TEST(BMFont, XmlDescriptionsOfTheCorpusMatchTheirTextForm) {
  const struct {
    const char* xml;
    const char* text;
  } fonts[] = {{"ok/medium.xml", "ok/medium.txt"},
               {"ok/small.xml", "ok/small.txt"},
               {"ok/empty.xml", "ok/empty.txt"},
               // An element we do not know is skipped like any other.
               {"bad/invalid_tag.xml", "ok/small.txt"}};
  for (const auto& f : fonts) {
    for (float scale : {1.0f, 0.5f}) {
      SCOPED_TRACE(testing::Message() << f.xml << " at " << scale);
      int lineHeight = -1;
      auto expected = textFormChars(kCorpus + f.text, lineHeight);
      BMFont font;
      ASSERT_TRUE(readFile(font, kCorpus + f.xml, scale));
      EXPECT_EQ(font.getLineHeight(), static_cast<unsigned>(lineHeight * scale));
      auto scaled = [scale](int v) { return static_cast<int>(static_cast<float>(v) * scale); };
      // Clamped before the cast, since a negative number would wrap to a huge unsigned one: -8 at
      // 0.5 is -4, which becomes 0.
      auto unsignedScaled = [&](int v) { return static_cast<unsigned>(std::max(0, scaled(v))); };
      for (const auto& entry : expected) {
        // Asked before the lookup, because a lookup can itself add an empty glyph, as the last
        // test shows, and would then hide a missing one.
        ASSERT_TRUE(font.hasGlyph(entry.first)) << entry.first;
        const Glyph& g = font.getGlyph(entry.first);
        // A copy, because operator[] needs a map it can change: a key absent from the text line is
        // added as 0.
        auto v = entry.second;
        EXPECT_EQ(g.x, unsignedScaled(v["x"])) << entry.first;
        EXPECT_EQ(g.y, unsignedScaled(v["y"])) << entry.first;
        EXPECT_EQ(g.width, unsignedScaled(v["width"])) << entry.first;
        EXPECT_EQ(g.height, unsignedScaled(v["height"])) << entry.first;
        EXPECT_EQ(g.xoffset, scaled(v["xoffset"])) << entry.first;
        EXPECT_EQ(g.yoffset, scaled(v["yoffset"])) << entry.first;
        EXPECT_EQ(g.xadvance, unsignedScaled(v["xadvance"])) << entry.first;
      }
    }
  }
}

TEST(BMFont, OtherFormsAndBrokenFilesAreRefusedWithTheirName) {
  std::vector<std::string> paths = {kCorpus + "examples/anton_latin.fnt"};
  for (const char* folder : {"ok/", "bad/"}) {
    for (const std::string& name : filesIn(kCorpus + folder)) {
      // The length test comes first: for a name under four characters, size() - 4 would wrap and
      // compare would throw.
      if (name.size() < 4 || name.compare(name.size() - 4, 4, ".xml") != 0) paths.push_back(kCorpus + folder + name);
    }
  }
  // Guards against a missing corpus, where only the one path named above would be left and the
  // loop would prove almost nothing.
  ASSERT_GT(paths.size(), 20u);
  for (const std::string& path : paths) {
    LogCapture log;
    BMFont font;
    EXPECT_FALSE(readFile(font, path, 1.0f)) << path;
    ASSERT_EQ(log.lines.size(), 1u) << path;
    EXPECT_NE(log.lines[0].find(path + " is not well-formed XML"), std::string::npos) << log.lines[0];
  }
}

// A description that declares an entity is refused before any use of it; a
// FIFO in the description's place stops the game naming it, and never waits.
TEST(BMFontDeathTest, EntitiesAndFifosEndByThemselvesWithTheirName) {
  std::string uses;
  // Expanded, 5000 uses of a 5000-character entity would make a face name of 25,000,000 characters
  // from a document of roughly 20,000.
  for (int i = 0; i < 5000; ++i) uses += "&e;";
  std::istringstream in("<?xml version=\"1.0\"?>\n<!DOCTYPE font [<!ENTITY e \"" +
                        std::string(5000, 'x') + "\">]>\n<font><info face=\"" + uses +
                        "\" size=\"32\"/><chars><char id=\"65\" width=\"5\" height=\"5\"/></chars></font>");
  {
    LogCapture log;
    BMFont font;
    EXPECT_FALSE(font.readDescription(in, "fonts/hostile.fnt", 1.0f));
    EXPECT_EQ(log.lines, std::vector<std::string>{"[QUARVL]: Font description fonts/hostile.fnt is "
                                                  "refused: it declares the entity \"e\"; documents "
                                                  "that declare entities are not read"});
    EXPECT_FALSE(font.hasGlyph(65));
  }

  ContentFolder content;
  content.writePlain("fonts/other.fnt", "");
  ASSERT_EQ(mkfifo(content.plainPath("fonts/fifo.fnt").c_str(), 0600), 0);
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so the
  // file type has to be noticed before that. The (.|\n)* parts let the pattern run across lines
  // while keeping the three messages in order.
  EXPECT_DEATH(BMFont().loadFont("fonts/fifo"),
               "Cannot read the content file .*/Content/fonts/fifo.fnt: it is a FIFO(.|\n)*"
               "Font description not found: fonts/fifo.fnt(.|\n)*\\(fileFound\\)");
}

TEST(BMFont, WellFormedXmlWithAnotherRootIsNoFont) {
  // A usable glyph list, so that the root's name is the only reason left for refusal. "Font" is
  // among the roots because XML names are case-sensitive.
  const char* chars = "<chars><char id=\"65\" width=\"5\" height=\"5\" xadvance=\"6\"/></chars>";
  for (const char* root : {"fonts", "html", "plist", "Font"}) {
    SCOPED_TRACE(root);
    std::istringstream in(std::string("<?xml version=\"1.0\"?><") + root + ">" + chars + "</" + root + ">");
    LogCapture log;
    BMFont font;
    EXPECT_FALSE(font.readDescription(in, "fonts/other.fnt", 1.0f));
    EXPECT_EQ(log.lines, std::vector<std::string>{std::string("[QUARVL]: Font description fonts/other.fnt is not a "
                                                              "font: its root element is <") + root + ">"});
    EXPECT_FALSE(font.hasGlyph(65));
  }
}

TEST(BMFont, ValuesAreScaledTruncatedAndMissingOnesReadAsZero) {
  TempDir dir;
  dir.write("f.fnt",
            "<?xml version=\"1.0\"?>\n<font>\n"
            "<info size=\"32\"/>\n"
            "<common lineHeight=\"33\" base=\"26\" scaleW=\"256\" scaleH=\"128\"/>\n"
            "<chars count=\"4\">\n"
            "<char id=\"65\" x=\"100\" y=\"7\" width=\"21\" height=\"30\" xoffset=\"-1\" yoffset=\"-3\" xadvance=\"20\"/>\n"
            "<char id=\"66\" x=\"1\" y=\"1\" width=\"1\" height=\"1\" xoffset=\"0\" yoffset=\"0\" xadvance=\"1\"/>\n"
            "<char id=\"66\" x=\"-8\" y=\"4\" width=\"6\" height=\"8\" xoffset=\"4\" yoffset=\"2\"/>\n"
            "<char x=\"1\"/>\n"
            "</chars>\n</font>\n");
  LogCapture log;
  BMFont font;
  ASSERT_TRUE(readFile(font, dir.file("f.fnt"), 0.5f));
  // 33 * 0.5 is 16.5, cut to 16. The size and scaleH checked next keep their file values whatever
  // the scale.
  EXPECT_EQ(font.getLineHeight(), 16u);
  EXPECT_EQ(font.size, 32);
  EXPECT_EQ(font.scaleH, 128);
  const Glyph& a = font.getGlyph(65);
  EXPECT_EQ(a.x, 50u);
  EXPECT_EQ(a.width, 10u);
  EXPECT_EQ(a.xoffset, 0);   // -0.5 truncated toward zero
  // -3 * 0.5 is -1.5; rounding down would give -2.
  EXPECT_EQ(a.yoffset, -1);
  EXPECT_EQ(a.xadvance, 10u);
  // The later "char" of an id replaces the earlier; a negative x is 0, a missing xadvance 0.
  const Glyph& b = font.getGlyph(66);
  EXPECT_EQ(b.x, 0u);
  EXPECT_EQ(b.width, 3u);
  EXPECT_EQ(b.xadvance, 0u);
  EXPECT_EQ(b.advance(), 0);  // xoffset 2 beyond xadvance 0: no step backwards
  // One line for the missing xadvance and one for the missing id. The repeated id, the negative x
  // and the other attributes the last "char" lacks add none.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find(dir.file("f.fnt") + ": <char> has no \"xadvance\""), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[1].find("has no \"id\""), std::string::npos) << log.lines[1];

  // A tag split over two lines breaks when the lines are joined.
  dir.write("split.fnt", "<font><char\nid=\"65\"/></font>");
  BMFont split;
  EXPECT_FALSE(readFile(split, dir.file("split.fnt"), 1.0f));
}

TEST(BMFont, MeasuresOneLineByTheAdvancesOfGlyphsWithAWidth) {
  TempDir dir;
  dir.write("m.fnt",
            "<font><common lineHeight=\"20\"/><chars>"
            "<char id=\"97\" x=\"0\" y=\"0\" width=\"8\" height=\"10\" xoffset=\"2\" yoffset=\"0\" xadvance=\"12\"/>"
            "<char id=\"32\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"6\"/>"
            "<char id=\"10\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" xoffset=\"0\" yoffset=\"0\" xadvance=\"3\"/>"
            "</chars></font>");
  BMFont font;
  ASSERT_TRUE(readFile(font, dir.file("m.fnt"), 1.0f));
  const struct {
    std::string text;
    // Each 'a' counts 12 - 2 = 10, its xadvance less its xoffset. The blank has width 0 and adds
    // nothing despite its xadvance of 6, and neither do the two bytes without a glyph. The line
    // feed has a width, so it adds 3 and starts no second line: the height stays 20, even for
    // empty text.
    float width;
  } cases[] = {{"aaa", 30}, {"", 0}, {"a a", 20}, {"a\xC3\xA9", 10}, {"a\na", 23}};
  for (const auto& c : cases) EXPECT_EQ(font.measureText(c.text), Vector2D(c.width, 20)) << c.text;
  // Byte 0xC3 is 195, or -61 as a signed char. The glyph comes from measuring the fourth case, so
  // this check must follow the loop.
  EXPECT_TRUE(font.hasGlyph(-61));  // looking a byte above 127 up adds an empty glyph
}
