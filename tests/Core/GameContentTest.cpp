// Errors in the game's own content files stop the program with a message
// that names the file; they never read through a null pointer.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include "Core/GameManager.h"
#include "Misc/XmlDocument.h"
#include "support/ProgressBundle.h"
#include "support/TempDir.h"

namespace {

std::string flowOf(const char* levels) {
  return std::string("<game><stage name=\"s\" title=\"S\">") + levels + "</stage></game>";
}

}  // namespace

TEST(GameContentDeathTest, ContentErrorsStopWithTheFileAndTheCause) {
  struct Case {
    const char* file;
    std::string text;
    const char* message;
  } cases[] = {
      {"gameFlow.xml", flowOf("<level name=\"a\" title=\"A\"/>"),
       "gameFlow.xml: element \"level\" lacks the attribute \"filename\".*attributePresent"},
      {"gameFlow.xml", "<game><stage title=\"S\"><level name=\"a\" title=\"A\" filename=\"f\"/></stage></game>",
       "element \"stage\" lacks the attribute \"name\""},
      {"gameFlow.xml", flowOf("<level name=\"a\" title=\"A\" filename=\"f\"><requirement/></level>"),
       "element \"requirement\" lacks the attribute \"value\""},
      {"gameFlow.xml",
       flowOf("<level name=\"a\" title=\"A\" filename=\"f\"><achievement name=\"x\">"
              "<condition value=\"3\"/></achievement></level>"),
       "element \"condition\" lacks the attribute \"target\""},
      {"achievementDefs.xml", "<achievements><achievement openFeintId=\"x\"/></achievements>",
       "achievementDefs.xml: element \"achievement\" lacks the attribute \"name\""},
      {"gameFlow.xml", "<games/>", "the root element is not \"game\".*\\(false\\)"},
      {"achievementDefs.xml", "<game/>", "the root element is not \"achievements\""},
      {"gameFlow.xml", "<game>", "gameFlow.xml does not parse: .*\\(false\\)"},
      {"gameFlow.xml", "<game></game>", "holds no stage.*stages.size\\(\\) > 0"},
      {"gameFlow.xml", "<game><stage name=\"s\" title=\"S\"/></game>",
       "stage \"s\" holds no level.*stage.levels.size\\(\\) > 0"},
      {"gameFlow.xml",
       "<game><stage name=\"s.t\" title=\"S\"><level name=\"a\" title=\"A\" filename=\"f\"/></stage></game>",
       "stage name \"s.t\" must not contain.*validName"},
      {"gameFlow.xml", flowOf("<level name=\"a/b\" title=\"A\" filename=\"f\"/>"),
       "level name \"a/b\" must not contain"},
      {"achievementDefs.xml", "<achievements><achievement name=\"x/y\"/></achievements>",
       "achievement name \"x/y\" must not contain"},
      {"ui/treasures.dat", "menu/x.mnu,0,0\nred/gem,a,b\n", "treasure name \"red/gem\" must not contain"},
  };
  for (const Case& c : cases) {
    ProgressBundle bundle;
    bundle.write(c.file, c.text);
    EXPECT_DEATH(bundle.make(), c.message) << c.file << ": " << c.text;
  }
}

TEST(GameContentDeathTest, AMissingFileStopsWithFileFound) {
  ProgressBundle bundle;
  EXPECT_DEATH(GameManager("missing.xml", "ui/treasures.dat", "achievementDefs.xml", &bundle.host),
               "Content file not found: missing.xml.*\\(fileFound\\)");
  EXPECT_DEATH(GameManager("gameFlow.xml", "ui/none.dat", "achievementDefs.xml", &bundle.host),
               "\\(fileFound\\)");
  EXPECT_DEATH(GameManager("../gameFlow.xml", "ui/treasures.dat", "achievementDefs.xml", &bundle.host),
               "\\(fileFound\\)");
}

TEST(GameContentDeathTest, LinesAreJoinedWithNothingBetweenThem) {
  // An attribute that starts its own line is glued to the token before it.
  const char* flush = "<game><stage name=\"s\"\ntitle=\"S\"><level name=\"a\" title=\"A\" filename=\"f\"/></stage></game>";
  const char* indented = "<game><stage name=\"s\"\n  title=\"S\"><level name=\"a\" title=\"A\" filename=\"f\"/></stage></game>";
  const char* crlf = "<game><stage name=\"s\"\r\ntitle=\"S\"><level name=\"a\" title=\"A\" filename=\"f\"/></stage></game>";
  ProgressBundle bundle;
  bundle.write("gameFlow.xml", flush);
  EXPECT_DEATH(bundle.make(), "does not parse");
  for (const char* text : {indented, crlf}) {
    bundle.write("gameFlow.xml", text);
    EXPECT_EQ(bundle.make()->stages[0].title, "S");
  }
}

TEST(XmlDocument, NeitherExpandsExternalEntitiesNorFetchesAnything) {
  TempDir folder;
  folder.write("secret.txt", "SECRET");
  std::string text = "<!DOCTYPE game SYSTEM \"" + folder.file("missing.dtd") +
                     "\" [<!ENTITY e SYSTEM \"" + folder.file("secret.txt") +
                     "\">]><game a=\"1\">&e;</game>";
  XmlDocument document(text, folder.file("doc.xml"));
  ASSERT_TRUE(document.isParsed()) << document.getError();
  EXPECT_TRUE(XmlDocument::isElement(document.root(), "game"));
  EXPECT_EQ(XmlDocument::attribute(document.root(), "a"), "1");
  EXPECT_EQ(XmlDocument::attribute(document.root(), "b"), "");
  xmlChar* content = xmlNodeGetContent(document.root());
  std::string shown = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  EXPECT_EQ(shown.find("SECRET"), std::string::npos);

  XmlDocument broken("<game", "broken.xml");
  EXPECT_FALSE(broken.isParsed());
  EXPECT_FALSE(broken.getError().empty());
  EXPECT_EQ(broken.root(), nullptr);
}
