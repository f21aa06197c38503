// A FIFO among the host's resources (kestrova.plist, a theme file, a theme's
// picture) is passed over at once, as a missing or broken file would be.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "Net/KVRestClient.h"
#include "Platform/KVTestPlatform.h"
#include "UI/KVImage.h"
#include "UI/KVThemeManager.h"
#include "support/KvEndsByItself.h"
#include "support/KvTempDir.h"

namespace kv {
namespace {

// Puts a FIFO in place of three resources in turn and checks that each reader goes on without it.
// Opening a FIFO for reading normally waits for a writer, so each read runs inside endsByItself,
// whose empty result means that it did not finish by itself. The value inside the result then
// tells what the reader fell back to: the default address, no styles, or no picture.
TEST(KestrovaHostileResources, AFifoAmongTheResourcesIsPassedOverWithoutWaiting) {
  kvtest::TempDir dir;
  const std::string bundle = dir.file("KestrovaSDK.bundle");
  std::filesystem::create_directories(bundle);
  ASSERT_EQ(mkfifo(dir.file("kestrova.plist").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((bundle + "/PolarTheme.plist").c_str(), 0600), 0);
  // A real, readable theme, so that the picture it names is the one thing wrong in the last step.
  std::ofstream(bundle + "/NightTheme.plist")
      << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
         "<key>closeButton</key><string>close.png</string></dict></plist>";
  ASSERT_EQ(mkfifo((bundle + "/close.png").c_str(), 0600), 0);
  TestPlatform& platform = TestPlatform::get();
  platform.setResourceDir(dir.path());

  auto address = kvtest::endsByItself<std::string>(
      dir.file("kestrova.plist"), [] { return KVRestClient::sharedClient().baseURL(); });
  ASSERT_TRUE(address.has_value()) << "kestrova.plist held the client up";
  EXPECT_EQ(*address, KVRestClient::DEFAULT_BASE_URL);
  EXPECT_TRUE(platform.log().contains("kestrova.plist: it is a FIFO"));

  auto themed = kvtest::endsByItself<bool>(bundle + "/PolarTheme.plist", [] {
    KVThemeManager::initializeWithThemeName("PolarTheme");
    return KVThemeManager::sharedTheme().styles().has_value();
  });
  ASSERT_TRUE(themed.has_value()) << "the theme file held the theme up";
  // The outer optional says that the load ended; the bool in it says that no styles came of it.
  EXPECT_FALSE(*themed);
  EXPECT_TRUE(platform.log().contains("PolarTheme.plist: it is a FIFO"));

  auto picture = kvtest::endsByItself<bool>(bundle + "/close.png", [] {
    KVThemeManager::initializeWithThemeName("NightTheme");
    return KVThemeManager::sharedTheme().themedImage("closeButton") != nullptr;
  });
  ASSERT_TRUE(picture.has_value()) << "the theme's picture held the theme up";
  EXPECT_FALSE(*picture);
  // A picture that cannot be read costs just that picture, and the theme itself stays loaded.
  EXPECT_TRUE(KVThemeManager::sharedTheme().styles().has_value());
}

}  // namespace
}  // namespace kv
