// Themes: the colour rule through a theme file of the test's own, no theme or a
// missing file giving black, and the two themes the client ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Platform/KVTestPlatform.h"
#include "UI/KVImage.h"
#include "UI/KVThemeManager.h"
#include "support/KvTempDir.h"

namespace kv {
namespace {

// Writes a small property list where the theme manager looks for it under a resource directory.
// The entries go in as raw XML, so the caller supplies whole key and value elements. The stream is
// a temporary that closes at the end of the statement, so the file is complete when a theme is
// loaded next.
void writeTheme(const std::string& folder, const std::string& name, const std::string& entries) {
  std::filesystem::create_directories(folder + "/KestrovaSDK.bundle");
  std::ofstream(folder + "/KestrovaSDK.bundle/" + name + ".plist")
      << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << entries << "</dict></plist>";
}

TEST(ThemeManager, ColoursOfAThemeFileAndBlackWhereThereIsNone) {
  kvtest::TempDir dir;
  // One entry for each branch of the colour rule: three digits with a hash, six without, a string
  // of the wrong length and a value that is not a string.
  writeTheme(dir.path(), "PolarTheme",
             "<key>short</key><string>#abc</string><key>long</key><string>aabbcc</string>"
             "<key>odd</key><string>#12</string><key>number</key><integer>5</integer>");
  TestPlatform::get().setResourceDir(dir.path());
  // The reference is kept through the whole test; each initializeWithThemeName reloads this same
  // object.
  KVThemeManager& theme = KVThemeManager::sharedTheme();

  // No theme loaded yet: everything is opaque black, no picture.
  EXPECT_EQ(theme.themedColor("short"), blackColor());
  EXPECT_EQ(theme.themedImage("closeButton"), nullptr);

  KVThemeManager::initializeWithThemeName("PolarTheme");
  EXPECT_EQ(theme.themeName(), "PolarTheme");
  // A short colour doubles each digit, so #abc means aa, bb, cc and equals the long form.
  const KVColor abc = KVColor::rgb(0xaa / 255.0f, 0xbb / 255.0f, 0xcc / 255.0f, 1);
  EXPECT_EQ(theme.themedColor("short"), abc);
  EXPECT_EQ(theme.themedColor("long"), abc);
  EXPECT_EQ(theme.themedColor("missing"), blackColor());
  // A string that cannot be read as a colour gives black just as a missing key does, but it also
  // leaves a line in the log.
  EXPECT_EQ(theme.themedColor("odd"), blackColor());
  EXPECT_TRUE(TestPlatform::get().log().contains("\"odd\" is not a colour"));
  EXPECT_EQ(theme.themedColor("number"), blackColor());

  // A theme whose file is missing replaces the loaded one with none.
  KVThemeManager::initializeWithThemeName("NightTheme");
  // The colours loaded before must not linger: "short" was found a moment ago and is black again
  // now.
  EXPECT_FALSE(theme.styles().has_value());
  EXPECT_EQ(theme.themedColor("short"), blackColor());
  // A missing file is passed over without this message. It has to be checked here, because the
  // next step does write it to the log.
  EXPECT_FALSE(TestPlatform::get().log().contains("Ignoring theme"));
  // One that is there but declares an entity (used many times, it would cost
  // its expansion at every read) is refused, naming the file.
  std::filesystem::create_directories(dir.path() + "/KestrovaSDK.bundle");
  std::ofstream(dir.path() + "/KestrovaSDK.bundle/NightTheme.plist")
      << "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY e \"#abcdef\">]>"
         "<plist version=\"1.0\"><dict><key>short</key><string>&e;&e;&e;</string></dict></plist>";
  KVThemeManager::initializeWithThemeName("NightTheme");
  EXPECT_FALSE(theme.styles().has_value());
  EXPECT_TRUE(TestPlatform::get().log().contains("Ignoring theme") &&
              TestPlatform::get().log().contains("NightTheme.plist: the document declares entities"));
  // A name is never a path.
  writeTheme(dir.path() + "/x", "Sneaky", "<key>short</key><string>#abc</string>");
  // Seen from the bundle folder this path leads to the file just written, so the theme would load
  // if the name were joined to the path as it is. The missing styles therefore come from the name
  // and not from an absent file.
  KVThemeManager::initializeWithThemeName("../x/KestrovaSDK.bundle/Sneaky");
  EXPECT_FALSE(theme.styles().has_value());
}

TEST(ThemeManager, TheShippedThemesHoldEveryStyleTheScreensUse) {
  TestPlatform::get().setResourceDir(KV_SOURCE_DIR "/../content");
  const char* colours[] = {
      "backgroundColor", "borderColor", "badgeBackgroundColor", "badgeTitleColor", "actionButtonBackgroundColor",
      "actionButtonTitleColor", "titleColor", "mainColor", "checkinButtonBorderColor",
      "checkinButtonBackgroundColor", "checkinButtonTitleColor", "facebookButtonBorderColor",
      "facebookButtonBackgroundColor", "facebookButtonTitleColor", "emailLoginButtonBorderColor",
      "emailLoginButtonBackgroundColor", "emailLoginButtonTitleColor", "textFieldBorderColor",
      "textFieldPlaceholderColor", "linkColor", "loginDismissButtonBackgroundColor",
      "loginDismissButtonTitleColor"};
  // Each pass of the loop fills one of these, so the two themes can be compared once both have
  // been loaded.
  KVColor polarBackground, nightBackground;
  for (const char* name : {"PolarTheme", "NightTheme"}) {
    SCOPED_TRACE(name);
    KVThemeManager::initializeWithThemeName(name);
    KVThemeManager& theme = KVThemeManager::sharedTheme();
    // An ASSERT, because the lookups below dereference the optional.
    ASSERT_TRUE(theme.styles().has_value());
    for (const char* key : colours) {
      SCOPED_TRACE(key);
      // Looks for the key itself, since themedColor returns black for a missing key and that could
      // not be told from a theme that chose black.
      ASSERT_TRUE(theme.styles()->count(key));
    }
    for (const char* key : {"promoBackground", "closeButton", "kestrovaLogo"}) {
      SCOPED_TRACE(key);
      auto image = theme.themedImage(key);
      ASSERT_NE(image, nullptr);
      EXPECT_GT(image->width, 0);
    }
    (std::string(name) == "PolarTheme" ? polarBackground : nightBackground) = theme.themedColor("backgroundColor");
  }
  EXPECT_FALSE(TestPlatform::get().log().contains("is not a colour"));
  // Fails if loading the second theme left the first one's colours in place.
  EXPECT_FALSE(polarBackground == nightBackground);
}

TEST(Image, RefusesWhatIsNotAPictureAndPicturesTooLarge) {
  // What cannot be decoded gives a null pointer, and empty input is treated no differently from an
  // HTML page sent in place of a picture.
  EXPECT_EQ(KVImage::decode(""), nullptr);
  EXPECT_EQ(KVImage::decode("<html>not found</html>"), nullptr);
  // A PNG header that claims 100000 x 1 pixels.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\x01\x86\xa0\0\0\0\x01\x08\x06\0\0\0\0\0\0\0", 33);
  // The width bytes 00 01 86 a0 make 100000. The length of 33 is passed along because the header
  // holds zero bytes that would otherwise end the string early: 8 for the signature, 4 + 4 for
  // length and type, 13 of data and 4 for the checksum.
  EXPECT_EQ(KVImage::decode(png), nullptr);
}

}  // namespace
}  // namespace kv
