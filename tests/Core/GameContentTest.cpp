// Errors in the game's own content files stop the program with a message
// that names the file; they never read through a null pointer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Core/GameManager.h"
#include "Misc/XmlDocument.h"
#include "Shell/ResourcePaths.h"
#include "support/ProgressBundle.h"
#include "support/TempDir.h"

namespace {

// Wraps level elements in a valid game and stage, so that the only fault in the document is the
// one a case puts into its levels.
std::string flowOf(const char* levels) {
  return std::string("<game><stage name=\"s\" title=\"S\">") + levels + "</stage></game>";
}

}  // namespace

// Each case replaces one content file with a faulty text and expects the construction of the
// GameManager to end the process. EXPECT_DEATH runs the statement in a child process and searches
// the child's error output, so the test goes on to the next case after a stop.
TEST(GameContentDeathTest, ContentErrorsStopWithTheFileAndTheCause) {
  struct Case {
    const char* file;
    std::string text;
    // A regular expression, not plain text: brackets that belong to the message are escaped, as in
    // the \\(false\\) of a failed assertion.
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
    // A new bundle for every case brings back valid files, so that a fault written for one case
    // cannot cause the stop expected in the next.
    ProgressBundle bundle;
    bundle.write(c.file, c.text);
    EXPECT_DEATH(bundle.make(), c.message) << c.file << ": " << c.text;
  }
}

// Each ends by itself, at once, with a line that names the file and what is
// wrong with it: an entity used many times in a title, or a FIFO in a file's
// place, once held the launch up for good.
TEST(GameContentDeathTest, HostileFilesStopByThemselvesNamingTheFile) {
  std::string uses;
  for (int i = 0; i < 5000; ++i) uses += "&e;";
  // Builds a DOCTYPE for the given root with one entity of 5000 characters. Used 5000 times in a
  // title or name, it would grow to 25 million characters if it were expanded.
  auto declared = [](const char* root) {
    return std::string("<!DOCTYPE ") + root + " [<!ENTITY e \"" + std::string(5000, 'x') + "\">]>";
  };
  const struct {
    const char* file;
    std::string text;  // empty: a FIFO in the file's place
    const char* message;
  } cases[] = {
      {"gameFlow.xml",
       declared("game") + "<game><stage name=\"s\" title=\"" + uses +
           "\"><level name=\"a\" title=\"A\" filename=\"f\"/></stage></game>",
       "gameFlow.xml is refused: it declares the entity \"e\"; documents that declare entities are "
       "not read.*\\(false\\)"},
      {"achievementDefs.xml",
       declared("achievements") + "<achievements><achievement name=\"" + uses + "\"/></achievements>",
       "achievementDefs.xml is refused: it declares the entity \"e\""},
      {"gameFlow.xml", "", "Cannot read the content file .*/Content/gameFlow.xml: it is a FIFO"
                           "(.|\n)*Content file not found: gameFlow.xml(.|\n)*\\(fileFound\\)"},
      {"achievementDefs.xml", "", "achievementDefs.xml: it is a FIFO(.|\n)*\\(fileFound\\)"},
      {"ui/treasures.dat", "", "ui/treasures.dat: it is a FIFO(.|\n)*\\(fileFound\\)"},
  };
  for (const auto& c : cases) {
    ProgressBundle bundle;
    if (c.text.empty()) {
      // The bundle must exist before this call, because resolve turns the content name into a real
      // path by way of the current bundle path.
      std::string path = ResourcePaths::instance()->resolve(c.file, true);
      // mkfifo fails when the path already exists, so the bundle's regular file has to go first.
      ASSERT_EQ(unlink(path.c_str()), 0) << path;
      // Opening a FIFO to read normally blocks until some process opens it to write. None does
      // here, so a loader that simply opened the path would hang instead of stopping with a
      // message.
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
    } else {
      bundle.write(c.file, c.text);
    }
    EXPECT_DEATH(bundle.make(), c.message) << c.file;
  }
}

// Builds the GameManager directly, because the file names themselves are under test. The bundle
// supplies the host and the files that do exist. A name that begins with "../" ends in the same
// fileFound stop as a missing one.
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
  // Joining the lines of the text above gives name="s"title="S", and XML demands white space
  // between attributes. Here the two spaces of the indent remain and keep them apart.
  const char* indented = "<game><stage name=\"s\"\n  title=\"S\"><level name=\"a\" title=\"A\" filename=\"f\"/></stage></game>";
  // Only the line feed is dropped in joining. The carriage return stays at the end of the first
  // line and counts as white space in XML, so this parses without any indent.
  const char* crlf = "<game><stage name=\"s\"\r\ntitle=\"S\"><level name=\"a\" title=\"A\" filename=\"f\"/></stage></game>";
  ProgressBundle bundle;
  bundle.write("gameFlow.xml", flush);
  EXPECT_DEATH(bundle.make(), "does not parse");
  for (const char* text : {indented, crlf}) {
    bundle.write("gameFlow.xml", text);
    // Built in the test's own process this time, since these texts must load.
    EXPECT_EQ(bundle.make()->stages[0].title, "S");
  }
}

TEST(XmlDocument, FetchesNothingAndRefusesEveryEntityDeclaration) {
  TempDir folder;
  // A real file for the external entity below to point at, so that its refusal does not come from
  // a missing target.
  folder.write("secret.txt", "SECRET");
  // A DOCTYPE naming a DTD, as map editors write it, is read; the DTD is not.
  XmlDocument named("<!DOCTYPE game SYSTEM \"" + folder.file("missing.dtd") + "\"><game a=\"1\"/>",
                    folder.file("doc.xml"));
  // Stops the test on failure, because a document that did not parse has a null root and the
  // checks below read from it.
  ASSERT_TRUE(named.isParsed()) << named.getError();
  EXPECT_TRUE(XmlDocument::isElement(named.root(), "game"));
  EXPECT_EQ(XmlDocument::attribute(named.root(), "a"), "1");
  // An absent attribute reads as an empty string here and does not stop the program, so a caller
  // that requires one has to test for its presence.
  EXPECT_EQ(XmlDocument::attribute(named.root(), "b"), "");

  // One flat entity of 5000 characters used 5000 times would be expanded to
  // 25 MB on every read of the value; an external one would read another
  // file. Each kind of declaration refuses the document before any use.
  std::string uses;
  for (int i = 0; i < 5000; ++i) uses += "&e;";
  const struct {
    const char* kind;
    // Every text names its entity "e", the parameter entity included, so that one expected message
    // fits all the cases.
    std::string text;
  } cases[] = {
      {"flat, in a value",
       "<!DOCTYPE game [<!ENTITY e \"" + std::string(5000, 'x') + "\">]><game a=\"" + uses + "\"/>"},
      {"flat, in the text",
       "<!DOCTYPE game [<!ENTITY e \"" + std::string(5000, 'x') + "\">]><game>" + uses + "</game>"},
      {"external",
       "<!DOCTYPE game [<!ENTITY e SYSTEM \"" + folder.file("secret.txt") + "\">]><game>&e;</game>"},
      {"parameter", "<!DOCTYPE game [<!ENTITY % e \"<!ELEMENT game ANY>\"> %e;]><game/>"},
      {"unparsed", "<!DOCTYPE game [<!NOTATION n SYSTEM \"x\"><!ENTITY e SYSTEM \"y\" NDATA n>]><game/>"},
  };
  for (const auto& c : cases) {
    XmlDocument document(c.text, "doc.xml");
    // A refused document counts as not parsed as well, so a caller that looks only at isParsed()
    // or at a null root still turns it away.
    EXPECT_FALSE(document.isParsed()) << c.kind;
    EXPECT_TRUE(document.isRefused()) << c.kind;
    EXPECT_EQ(document.root(), nullptr) << c.kind;
    EXPECT_EQ(document.getError(), "it declares the entity \"e\"; documents that declare entities are not read")
        << c.kind;
  }

  // Malformed text without an entity fails as an ordinary parse error: isRefused() stays false,
  // which lets a caller tell the two causes apart.
  XmlDocument broken("<game", "broken.xml");
  EXPECT_FALSE(broken.isParsed());
  EXPECT_FALSE(broken.isRefused());
  EXPECT_FALSE(broken.getError().empty());
  EXPECT_EQ(broken.root(), nullptr);
}
