// The XML property-list reader: the kinds the client's files use, and
// refusal of what could make a reader fetch or expand anything.
#include <gtest/gtest.h>

#include "Platform/KVPlist.h"

namespace {

// Checks that kv::plist::parse turns a property list into one JSON value, and that a refusal comes
// back as an empty optional together with a message. wrap supplies the XML declaration, a DOCTYPE
// with an external identifier and the plist element, so a test writes just the body. Refusal cases
// that need their own DOCTYPE or a broken root are written out without it. Since the accepted
// document also passes through wrap, a DOCTYPE that declares nothing has to stay readable.
std::string wrap(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">" + body + "</plist>";
}

}  // namespace

TEST(KestrovaPlist, ReadsEveryKindTheClientUses) {
  auto value = kv::plist::parse(wrap(R"(<dict>
      <key>kv_url</key><string>https://kestrova.example/api/v1/</string>
      <key>UseFacebookSDK</key><true/>
      <key>Off</key><false/>
      <key>count</key><integer> -42 </integer>
      <key>ratio</key><real>0.25</real>
      <key>when</key><date>2026-12-31T23:59:59Z</date>
      <key>blob</key><data>
        AAEC
        Aw==</data>
      <key>list</key><array><string>a &amp; b</string><dict/></array>
    </dict>)"));
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ((*value)["kv_url"], "https://kestrova.example/api/v1/");
  EXPECT_EQ((*value)["UseFacebookSDK"], true);
  EXPECT_EQ((*value)["Off"], false);
  // The spaces around the number are dropped and the sign is kept, and the result is a number, not
  // text.
  EXPECT_EQ((*value)["count"], -42);
  EXPECT_DOUBLE_EQ((*value)["ratio"].get<double>(), 0.25);
  EXPECT_EQ((*value)["when"], "2026-12-31T23:59:59Z");
  // Data stays in its base64 text form, with the line breaks and indentation taken out: "AAEC" and
  // "Aw==" join to "AAECAw==".
  EXPECT_EQ((*value)["blob"], "AAECAw==");
  // The entities built into XML still work, although declared ones are refused.
  EXPECT_EQ((*value)["list"][0], "a & b");
  EXPECT_TRUE((*value)["list"][1].is_object());
}

TEST(KestrovaPlist, RefusesBrokenAndDangerousDocuments) {
  // One entity of 5000 characters used 5000 times would read as 25 MB at
  // every use; the reader refuses any declaration before reading a value.
  std::string uses;
  for (int i = 0; i < 5000; ++i) uses += "&e;";
  // Ends right after the DOCTYPE, so each case using it can append its own root element.
  const std::string flat =
      "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY e \"" + std::string(5000, 'x') + "\">]>";
  struct Case {
    const char* name;
    std::string xml;
  } cases[] = {
      {"not XML", "<plist><dict>"},
      {"key without value", wrap("<dict><key>a</key></dict>")},
      {"value without key", wrap("<dict><string>a</string></dict>")},
      {"bad integer", wrap("<integer>12x</integer>")},
      {"unknown element", wrap("<script/>")},
      {"empty", wrap("")},
      {"internal entity",
       "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaa\">]>"
       "<plist><string>&a;</string></plist>"},
      {"external entity",
       "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
       "<plist><string>&x;</string></plist>"},
      {"one entity used 5000 times in a value", flat + "<plist><string>" + uses + "</string></plist>"},
      {"one entity used 5000 times in an attribute",
       flat + "<plist version=\"" + uses + "\"><string>a</string></plist>"},
      {"parameter entity",
       "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY % p \"<!ELEMENT plist ANY>\"> %p;]>"
       "<plist><string>a</string></plist>"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Both signs of failure are checked, because a caller may log the message and would otherwise
    // have nothing to show.
    EXPECT_FALSE(kv::plist::parse(c.xml, &error).has_value()) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(KestrovaPlist, MissingFileIsNone) {
  std::string error;
  EXPECT_FALSE(kv::plist::readFile("/nonexistent/kestrova.plist", &error).has_value());
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}
