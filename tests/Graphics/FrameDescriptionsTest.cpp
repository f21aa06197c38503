// The ".dim" and ".info" descriptions of sprite sheets and atlases.
#include <gtest/gtest.h>

#include "Graphics/FrameDescriptions.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// Without a usable line the layout is one column, one row and a centred anchor. A refused line is
// logged and leaves the values read before it in place, so "2,2" survives a following "16385,1".
TEST(FrameDescriptions, DimensionsFiles) {
  const struct {
    const char* text;
    int columns, rows;
    float anchorX, anchorY;
    // One message for each refused line: "5", "1,2,3" and "-1,4" make three, and "6,1" after them
    // still counts.
    size_t logLines;
  } cases[] = {
      {"4,2\n", 4, 2, 0.5f, 0.5f, 0},
      {"4,2,0.5,1.0", 4, 2, 0.5f, 1.0f, 0},
      {"2,2\n3,1\n", 3, 1, 0.5f, 0.5f, 0},         // the last two-field line wins
      {"2,2,0,0\n3,1\n", 2, 2, 0.0f, 0.0f, 0},      // the first four-field line ends the reading
      {"  4, 2 \r\n\n", 4, 2, 0.5f, 0.5f, 0},
      {"0,2\n", 1, 1, 0.5f, 0.5f, 1},               // no columns: skipped, never divided by
      {"5\n1,2,3\n-1,4\n6,1", 6, 1, 0.5f, 0.5f, 3},
      {"x4,2\n", 1, 1, 0.5f, 0.5f, 1},
      // More frames a side than any texture has pixels: the count would pass int range.
      {"65536,65536\n", 1, 1, 0.5f, 0.5f, 1},
      {"2,2\n16385,1\n", 2, 2, 0.5f, 0.5f, 1},
      {"16384,16384\n", 16384, 16384, 0.5f, 0.5f, 0},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case overwrites the same file. That works because no FrameLayoutCache is alive here, so
    // every call reads the disk.
    dir.write("sheet.png.dim", c.text);
    LogCapture log;
    FrameLayout layout = readDimensionsFile(dir.file("sheet.png.dim"));
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.anchor, Vector2D(c.anchorX, c.anchorY));
    EXPECT_EQ(log.lines.size(), c.logLines);
    for (const std::string& line : log.lines) EXPECT_NE(line.find(dir.file("sheet.png.dim")), std::string::npos);
  }
  FrameLayout missing = readDimensionsFile(dir.file("none.dim"));
  EXPECT_EQ(missing.columns, 1);
  EXPECT_EQ(missing.rows, 1);
  EXPECT_EQ(missing.anchor, Vector2D(0.5f, 0.5f));
}

TEST(FrameDescriptions, ACacheKeepsCleanLayoutsOnlyWhileItLives) {
  TempDir dir;
  const std::string sheet = dir.file("sheet.png.dim");
  const std::string broken = dir.file("broken.png.dim");
  dir.write("broken.png.dim", "0,2\n");
  {
    // The cache is not handed to anyone: while this object exists, readDimensionsFile uses it, and
    // the end of the block ends the caching.
    FrameLayoutCache cache;
    dir.write("sheet.png.dim", "4,2\n");
    EXPECT_EQ(readDimensionsFile(sheet).columns, 4);
    dir.write("sheet.png.dim", "5,2\n");
    EXPECT_EQ(readDimensionsFile(sheet).columns, 4);  // read once while the cache lives
    // A layout with a complaint is not kept, so the second read must log again.
    for (int i = 0; i < 2; ++i) {
      LogCapture log;
      readDimensionsFile(broken);
      EXPECT_EQ(log.lines.size(), 1u) << "a file that is complained about says so every time";
    }
  }
  // The cache is gone, so the 5 written inside the block is seen at last.
  EXPECT_EQ(readDimensionsFile(sheet).columns, 5);
}

TEST(FrameDescriptions, AtlasFiles) {
  // A frame line holds x, y, width and height of the region, then optionally columns, rows and the
  // anchor. Frame size is the region divided by the counts: 512 x 128 with 4 columns and 1 row
  // gives 128 x 128.
  const struct {
    const char* text;
    // Multiplied with the file's own scale. At 0.5 with scale=1, y 256 becomes 128 and the frames
    // 64 x 64; at 2 with scale = 0.5 the factor is 1 and the numbers stay as written.
    float screenScale;
    AtlasLookup lookup;
    float x, y;
    int width, height, columns, rows;
    float anchorX, anchorY;
  } cases[] = {
      {"scale=1\nkid1_walk=0 256 512 128 4 1\n", 1.0f, AtlasLookup::Found, 0, 256, 128, 128, 4, 1, 0.5f, 0.5f},
      {"scale=1\nkid1_walk=0 256 512 128 4 1\n", 0.5f, AtlasLookup::Found, 0, 128, 64, 64, 4, 1, 0.5f, 0.5f},
      {"scale = 0.5\n kid1_walk = 10 20 64 32 \n", 2.0f, AtlasLookup::Found, 10, 20, 64, 32, 1, 1, 0.5f, 0.5f},
      {"scale=1\nother=1 1 1 1\nkid1_walk=0 0 100 50 2 1 0.25 0.75\nkid1_walk=0 0 8 8\n", 1.0f,
       AtlasLookup::Found, 0, 0, 50, 50, 2, 1, 0.25f, 0.75f},
      // Line 1 is never a frame line.
      {"kid1_walk=0 0 64 64\n", 1.0f, AtlasLookup::NameMissing, 0, 0, 0, 0, 1, 1, 0.5f, 0.5f},
      {"kid1_walk=0 0 64 64\nkid1_walk=0 0 32 16\n", 1.0f, AtlasLookup::Found, 0, 0, 32, 16, 1, 1, 0.5f, 0.5f},
      // Two spaces give an empty value, read as 0.
      {"scale=1\nkid1_walk=10  20 64\n", 1.0f, AtlasLookup::Found, 10, 0, 20, 64, 1, 1, 0.5f, 0.5f},
      // Too few values: skipped; no columns: one is used.
      {"scale=1\nkid1_walk=0 0 10\nkid1_walk=0 0 90 30 0 3\n", 1.0f, AtlasLookup::Found, 0, 0, 90, 10, 1, 3,
       0.5f, 0.5f},
      {"scale=1\nkid1_walker=0 0 1 1\nkid1_walk 0 0 1 1\n", 1.0f, AtlasLookup::NameMissing, 0, 0, 0, 0, 1, 1,
       0.5f, 0.5f},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " at " << c.screenScale);
    dir.write("atlas.png.info", c.text);
    // Made anew for each case, so values left by an earlier case cannot satisfy the checks.
    FrameLayout layout;
    ASSERT_EQ(readAtlasFile(dir.file("atlas.png.info"), "kid1_walk", c.screenScale, layout), c.lookup);
    // The numbers in a NameMissing row are only fillers and are not compared.
    if (c.lookup != AtlasLookup::Found) continue;
    EXPECT_EQ(layout.regionOrigin, Vector2D(c.x, c.y));
    EXPECT_EQ(layout.frameWidth, c.width);
    EXPECT_EQ(layout.frameHeight, c.height);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.anchor, Vector2D(c.anchorX, c.anchorY));
  }
  FrameLayout layout;
  // A missing file and a missing name are told apart, so a caller can report which of the two
  // happened.
  EXPECT_EQ(readAtlasFile(dir.file("none.info"), "kid1_walk", 1.0f, layout), AtlasLookup::FileMissing);
}
