// Pictures that cannot be used stop the program with the assertion that
// names the cause, after a log line that names the file.
#include <gtest/gtest.h>

#include <fstream>

#include "Graphics/OpenGL/TextureManager.h"
#include "support/ContentFolder.h"

namespace {

class TextureDeathTest : public testing::Test {
 protected:
  // The threadsafe style runs the test binary again for each death statement, so the child process
  // repeats SetUp and the test body up to that statement.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  ContentFolder content;
};

// Passing false asks for no alpha mask.
void load(const std::string& name) { TextureManager::instance()->getTexture(name, false); }

}  // namespace

TEST_F(TextureDeathTest, MissingPicture) {
  EXPECT_DEATH(load("enemies/none.png"),
               "Could not read picture enemies/none.png.*Assertion failed: \\(fileFound\\), function "
               "reloadTexture, file .*src/Graphics/OpenGL/Texture2D_libpng.cpp");
  // A path that climbs out of the content folder ends at the same assertion as a missing file.
  EXPECT_DEATH(load("../outside.png"), "Assertion failed: \\(fileFound\\)");
}

TEST_F(TextureDeathTest, NotAPicture) {
  content.writeScaled("text.png", "GIF89a, not a PNG");
  EXPECT_DEATH(load("text.png"), "text.png.*not a PNG file.*Assertion failed: \\(isvalid\\), function reloadTexture");
}

TEST_F(TextureDeathTest, CorruptPicture) {
  // The first half of a real PNG still has its signature, so loading passes the isvalid check and
  // stops later, at the assertion on false.
  content.writePicture("whole.png", rgbPicture(8, 8, 0x123456));
  std::ifstream in(content.scaledPath("whole.png"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  content.writeScaled("cut.png", bytes.substr(0, bytes.size() / 2));
  EXPECT_DEATH(load("cut.png"), "cut.png.*Assertion failed: \\(false\\), function reloadTexture");
}

TEST_F(TextureDeathTest, AlphaPictureThatIsNoPicture) {
  // The picture itself is valid. Its alpha picture is read, and stops the load, even though no
  // mask was asked for.
  content.writePicture("a.png", rgbPicture(2, 2, 0));
  content.writeScaled("a.png.alpha.png", "nonsense");
  EXPECT_DEATH(load("a.png"), "a.png.alpha.png.*Assertion failed: \\(isvalid\\), function loadAlpha");
}
