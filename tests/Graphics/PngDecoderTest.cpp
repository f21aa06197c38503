// PNG decoding without GL: the PNG suite against an independent table, broken
// and truncated files, and the reduction of alpha pictures to one grey byte.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>

#include "Graphics/PngDecoder.h"
#include "support/PngWriter.h"
#include "support/TempDir.h"

namespace {

const std::string kSuite = QUARVL_CORPORA_DIR "/pngsuite/png/";

std::vector<std::string> suiteFiles() {
  std::vector<std::string> names;
  DIR* dir = opendir(kSuite.c_str());
  while (dirent* entry = dir ? readdir(dir) : nullptr) {
    std::string name = entry->d_name;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.push_back(name);
  }
  if (dir) closedir(dir);
  return names;
}

uint32_t texel(const PngPicture& p, int x, int y) {
  const uint8_t* t = p.pixels.get() + (static_cast<size_t>(y) * p.paddedWidth + x) * 4;
  return static_cast<uint32_t>(t[0]) << 24 | t[1] << 16 | t[2] << 8 | t[3];
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(PngDecoder, PaddedSizesArePowersOfTwoNotBelowTheSide) {
  const int cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {60, 64}, {64, 64}, {65, 128}, {100, 128}};
  for (const auto& c : cases) EXPECT_EQ(paddedTextureSize(c[0]), c[1]) << c[0];
}

// Every valid picture of the suite (all colour types, bit depths, interlacing,
// odd sizes, ancillary chunks) decodes to the table's size and pixels; the
// padded margin is transparent black.
TEST(PngDecoder, EveryValidSuitePictureDecodesToItsKnownPixels) {
  std::ifstream table(QUARVL_SOURCE_DIR "/tests/support/pngsuite-pixels.txt");
  ASSERT_TRUE(table.is_open());
  std::map<std::string, bool> listed;
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    int width = 0;
    int height = 0;
    fields >> name >> width >> height;
    listed[name] = true;
    SCOPED_TRACE(name);
    PngPicture picture;
    PngResult result = decodeColorPng(kSuite + name, 0, picture);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(picture.width, width);
    EXPECT_EQ(picture.height, height);
    EXPECT_EQ(picture.paddedWidth, paddedTextureSize(width));
    EXPECT_EQ(picture.paddedHeight, paddedTextureSize(height));
    EXPECT_EQ(picture.bytesPerTexel, 4);
    int x = 0;
    int y = 0;
    std::string expected;
    while (fields >> x >> y >> expected) {
      char got[9];
      std::snprintf(got, sizeof got, "%08X", texel(picture, x, y));
      EXPECT_EQ(expected, got) << "at " << x << "," << y;
    }
    if (picture.paddedWidth > width) {
      EXPECT_EQ(texel(picture, picture.paddedWidth - 1, 0), 0u);
    }
    if (picture.paddedHeight > height) {
      EXPECT_EQ(texel(picture, 0, picture.paddedHeight - 1), 0u);
    }
  }
  for (const std::string& name : suiteFiles()) {
    if (name[0] != 'x') {
      EXPECT_TRUE(listed.count(name)) << name << " is missing from the table";
    }
  }
}

TEST(PngDecoder, EveryBrokenSuitePictureIsRefusedWithAReason) {
  int broken = 0;
  for (const std::string& name : suiteFiles()) {
    if (name[0] != 'x') continue;
    ++broken;
    PngPicture picture;
    PngResult color = decodeColorPng(kSuite + name, 0, picture);
    EXPECT_FALSE(color.ok()) << name;
    EXPECT_FALSE(color.message.empty()) << name;
    EXPECT_EQ(picture.pixels, nullptr) << name;
    PngResult grey = decodeGreyPng(kSuite + name, 0, 0xFF, picture);
    EXPECT_FALSE(grey.ok()) << name;
  }
  EXPECT_GT(broken, 0);
}

TEST(PngDecoder, TruncatedAndForeignFilesAreRefused) {
  TempDir dir;
  std::string whole = readAll(kSuite + "basn6a08.png");
  ASSERT_GT(whole.size(), 100u);
  const struct {
    size_t length;
    PngStatus status;
  } cuts[] = {{0, PngStatus::NotPng}, {7, PngStatus::NotPng}, {8, PngStatus::DecodeFailed},
              {40, PngStatus::DecodeFailed}, {whole.size() / 2, PngStatus::DecodeFailed},
              {whole.size() - 13, PngStatus::DecodeFailed}};
  for (const auto& cut : cuts) {
    dir.write("cut.png", whole.substr(0, cut.length));
    PngPicture picture;
    PngResult result = decodeColorPng(dir.file("cut.png"), 0, picture);
    EXPECT_EQ(result.status, cut.status) << cut.length << ": " << result.message;
  }
  dir.write("text.png", "this is not a picture at all");
  PngPicture picture;
  EXPECT_EQ(decodeColorPng(dir.file("text.png"), 0, picture).status, PngStatus::NotPng);
  EXPECT_EQ(decodeColorPng(dir.file("absent.png"), 0, picture).status, PngStatus::NotOpened);
  EXPECT_EQ(decodeColorPng("", 0, picture).status, PngStatus::NotOpened);
  // What stands in a picture's place and is no file is refused for what it
  // is; a FIFO with no writer would hold a plain open up for ever.
  ASSERT_EQ(mkfifo(dir.file("fifo.png").c_str(), 0600), 0);
  for (const auto& other : {std::make_pair(dir.path(), "it is a folder"),
                            std::make_pair(dir.file("fifo.png"), "it is a FIFO")}) {
    PngResult result = decodeColorPng(other.first, 0, picture);
    EXPECT_EQ(result.status, PngStatus::NotRegular) << other.first;
    EXPECT_EQ(result.message, other.second);
    EXPECT_EQ(decodeGreyPng(other.first, 0, 0xFF, picture).status, PngStatus::NotRegular);
  }
}

TEST(PngDecoder, SidesAboveTheTextureLimitAreRefused) {
  TempDir dir;
  writePng(dir.file("wide.png"), rgbPicture(40, 10, 0x102030));
  PngPicture picture;
  EXPECT_EQ(decodeColorPng(dir.file("wide.png"), 32, picture).status, PngStatus::TooLarge);
  EXPECT_TRUE(decodeColorPng(dir.file("wide.png"), 64, picture).ok());
  EXPECT_EQ(decodeGreyPng(dir.file("wide.png"), 32, 0xFF, picture).status, PngStatus::TooLarge);
}

// Alpha pictures end as one byte per texel whatever their colour type: an
// RGB one gives its blue channel, a palette one libpng's weighted grey (so a
// grey entry keeps its value), alpha channels and palette transparency are
// dropped. The margin takes the value asked for.
TEST(PngDecoder, AlphaPicturesReduceToOneGreyBytePerTexel) {
  TempDir dir;
  PngSpec rgb = rgbPicture(3, 1, 0);
  rgb.samples = {10, 20, 30, 200, 100, 0, 0, 0, 255};
  PngSpec rgba16;
  rgba16.width = 1;
  rgba16.colorType = 6;
  rgba16.bitDepth = 16;
  rgba16.samples = {0x1111, 0x2222, 0x7FFF, 0x0000};
  PngSpec palette;
  palette.width = 3;
  palette.colorType = 3;
  palette.palette = {100, 100, 100, 255, 0, 0, 0, 255, 0};
  palette.paletteAlpha = {0, 128, 255};
  palette.samples = {0, 1, 2};
  PngSpec greyAlpha;
  greyAlpha.width = 2;
  greyAlpha.colorType = 4;
  greyAlpha.samples = {77, 0, 200, 255};
  PngSpec grey2 = greyPicture(4, 1, 0);
  grey2.bitDepth = 2;
  grey2.samples = {0, 1, 2, 3};

  struct Case {
    const char* name;
    PngSpec spec;
    std::vector<int> expected;
  } cases[] = {
      {"rgb", rgb, {30, 0, 255}},
      {"rgba16", rgba16, {0x7F}},
      {"greyAlpha", greyAlpha, {77, 200}},
      {"grey2", grey2, {0, 85, 170, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writePng(dir.file("a.png"), c.spec);
    PngPicture picture;
    ASSERT_TRUE(decodeGreyPng(dir.file("a.png"), 0, 0xFF, picture).ok());
    EXPECT_EQ(picture.bytesPerTexel, 1);
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(picture.pixels[i], c.expected[i]) << i;
    // The margin right of the picture.
    if (picture.paddedWidth > picture.width) {
      EXPECT_EQ(picture.pixels[picture.paddedWidth - 1], 0xFF);
    }
  }

  writePng(dir.file("p.png"), palette);
  PngPicture picture;
  ASSERT_TRUE(decodeGreyPng(dir.file("p.png"), 0, 0x00, picture).ok());
  EXPECT_EQ(picture.paddedWidth, 4);
  EXPECT_EQ(picture.pixels[0], 100);                 // grey stays grey
  EXPECT_GT(picture.pixels[2], picture.pixels[1]);   // green weighs more than red
  EXPECT_GT(picture.pixels[1], 0);
  EXPECT_EQ(picture.pixels[3], 0x00);                // margin
}
