/*
 * Feeds property list texts to PropertyListReader and checks the PlistValue tree or the error
 * message it gives back. Most texts are built in memory by one helper that wraps a body in the XML
 * declaration and the plist root. The first test reads one good file with many kinds of value, the
 * second a table of files to refuse, and the last goes through real files on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Misc/PropertyList.h"
#include "support/TempDir.h"

namespace {

// The prolog goes between the XML declaration and the root element, the only place where a DOCTYPE
// may stand.
std::string plist(const std::string& body, const std::string& prolog = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + prolog + "<plist version=\"1.0\">" +
         body + "</plist>";
}

}  // namespace

TEST(PropertyList, ReadsEveryKindOfValue) {
  std::string text = plist(
      "<dict>"
      "  <key>Achievements</key><dict><key>a &amp; b</key><string>id.1</string></dict>"
      "  <!-- a comment -->"
      "  <key>list</key><array><integer> -42 </integer><real>2.5</real><true/><false/>"
      "    <string><![CDATA[<raw>]]></string><array/></array>"
      "  <key>when</key><date>2013-01-01T00:00:00Z</date>"
      "  <key>empty</key><string></string>"
      "</dict>",
      "<!DOCTYPE plist PUBLIC \"-//Example//DTD PLIST 1.0//EN\" "
      "\"http://example.com/plist.dtd\">\n");
  PlistValue root;
  std::string error;
  ASSERT_TRUE(PropertyListReader::parse(text, root, error)) << error;
  ASSERT_TRUE(root.isDictionary());
  const PlistValue* achievements = root.find("Achievements");
  ASSERT_NE(achievements, nullptr);
  // The key is written with &amp; in the file and looked up by its decoded form.
  EXPECT_EQ(achievements->stringFor("a & b"), "id.1");
  EXPECT_EQ(achievements->stringFor("missing"), "");

  const PlistValue* list = root.find("list");
  ASSERT_NE(list, nullptr);
  // Asserted before the indexing below. The line break and spaces between the elements do not
  // count as items, and the empty array does.
  ASSERT_EQ(list->items().size(), 6u);
  EXPECT_EQ(list->items()[0].getKind(), PlistValue::Integer);
  // The spaces around the number in the file are dropped.
  EXPECT_EQ(list->items()[0].asInteger(), -42);
  EXPECT_DOUBLE_EQ(list->items()[1].asReal(), 2.5);
  EXPECT_TRUE(list->items()[2].asBoolean());
  EXPECT_FALSE(list->items()[3].asBoolean());
  // CDATA keeps the angle brackets as plain characters, so no element is seen here.
  EXPECT_EQ(list->items()[4].text(), "<raw>");
  EXPECT_EQ(list->items()[5].getKind(), PlistValue::Array);
  EXPECT_EQ(root.find("when")->getKind(), PlistValue::Date);
  // An empty string is still a value of its own kind, not a missing one.
  EXPECT_EQ(root.find("empty")->getKind(), PlistValue::String);
  // A value that is not text reads as no text.
  EXPECT_EQ(root.stringFor("list"), "");
}

// Each case must fail, name its reason in the message and leave the root without a value, so that
// a caller cannot go on with half a tree.
TEST(PropertyList, RefusesBrokenAndUnsafeFiles) {
  // The arrays are closed properly, which leaves the depth as the only reason to refuse them.
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += "<array>";
  for (int i = 0; i < 100; ++i) deep += "</array>";
  // Together with the 5000-character entity below, about 20 kB of file would grow to 5000 x 5000 =
  // 25 million characters. No entity is nested in another, so a limit on nesting alone would not
  // catch it.
  std::string uses;
  for (int i = 0; i < 5000; ++i) uses += "&e;";
  const std::string flat = "<!DOCTYPE plist [<!ENTITY e \"" + std::string(5000, 'x') + "\">]>\n";
  // The cut-short case keeps 60 characters: 39 for the XML declaration with its line break and 21
  // for the opening plist tag, which is then never closed.
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // a part of the message
  } cases[] = {
      {"not XML", "this is not xml", "XML error"},
      {"cut short", plist("<dict><key>a</key>").substr(0, 60), "XML error"},
      {"wrong root", "<dict><key>a</key><string>b</string></dict>", "root element is not <plist>"},
      {"empty plist", plist(""), "holds no value"},
      {"two values", plist("<string>a</string><string>b</string>"), "more than one value"},
      {"key without value", plist("<dict><key>a</key></dict>"), "has no value"},
      {"value without key", plist("<dict><string>b</string></dict>"), "where a <key> belongs"},
      {"duplicate key",
       plist("<dict><key>a</key><string>1</string><key>a</key><string>2</string></dict>"),
       "appears twice"},
      {"unknown element", plist("<dict><key>a</key><color>red</color></dict>"),
       "unknown element <color>"},
      {"stray text", plist("<dict>words<key>a</key><string>b</string></dict>"), "stray text"},
      {"bad integer", plist("<integer>12abc</integer>"), "bad integer"},
      {"element in a string", plist("<string>a<b/></string>"), "holds an element"},
      {"nested too deeply", plist(deep), "nested too deeply"},
      // Entities would let a file expand without bound or read other files.
      {"internal entities",
       plist("<string>&lol;</string>", "<!DOCTYPE plist [<!ENTITY lol \"lollollol\">]>\n"),
       "entity"},
      {"external entity",
       plist("<string>&secret;</string>",
             "<!DOCTYPE plist [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"),
       "entity"},
      {"one entity used 5000 times", plist("<string>" + uses + "</string>", flat),
       "it declares the entity \"e\""},
  };
  // Root and error are new for each case, so a message cannot carry over from the case before.
  for (const Case& c : cases) {
    PlistValue root;
    std::string error;
    EXPECT_FALSE(PropertyListReader::parse(c.text, root, error)) << c.what;
    // Only a part of the message is compared, so the wording around it can change without breaking
    // the test.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(root.getKind(), PlistValue::None) << c.what;
  }
}

TEST(PropertyList, ReadsFilesAndSaysWhenOneIsMissing) {
  TempDir dir;
  dir.write("ok.plist", plist("<dict><key>k</key><string>v</string></dict>"));
  PlistValue root;
  std::string error;
  ASSERT_TRUE(PropertyListReader::readFile(dir.file("ok.plist"), root, error)) << error;
  EXPECT_EQ(root.stringFor("k"), "v");
  EXPECT_FALSE(PropertyListReader::readFile(dir.file("none.plist"), root, error));
  EXPECT_EQ(error, "the file does not exist");
  // A FIFO exists and has a name like a file, but opening one to read normally waits until
  // something opens it to write. The reader has to notice this and refuse, or the test would hang
  // here instead of failing.
  ASSERT_EQ(mkfifo(dir.file("fifo.plist").c_str(), 0600), 0);
  EXPECT_FALSE(PropertyListReader::readFile(dir.file("fifo.plist"), root, error));
  EXPECT_EQ(error, "the file cannot be read: it is a FIFO");
}
