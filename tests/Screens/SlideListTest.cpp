// Slide lists as the slideshows read them: the header's fields and their
// defaults, the slide lines, and lists refused for a short header.
#include <gtest/gtest.h>

#include "Screens/SlideList.h"
#include "support/ContentFolder.h"
#include "support/LogCapture.h"

TEST(SlideList, HeaderFieldsAndTheirDefaults) {
  struct Case {
    const char* header;
    const char* menu;
    float x, y, time;
    // The cases take just the exact text "true" as true: "TRUE" and " true" with its leading space
    // both leave it false.
    bool finish;
    // A header without this sixth field expects 0.5, but one that ends in a comma has the field,
    // empty, and an empty field reads as 0 rather than as the default.
    float fade;
  } cases[] = {
      {"ui/s.mnu,12.5,-4", "ui/s.mnu", 12.5f, -4.0f, 0.0f, false, 0.5f},
      {"ui/s.mnu,0,0,4,true,0.25", "ui/s.mnu", 0.0f, 0.0f, 4.0f, true, 0.25f},
      {"ui/s.mnu,0,0,4,TRUE", "ui/s.mnu", 0.0f, 0.0f, 4.0f, false, 0.5f},
      {"ui/s.mnu,0,0,4, true", "ui/s.mnu", 0.0f, 0.0f, 4.0f, false, 0.5f},
      // Text that is no number reads as 0; a number reads up to its end.
      {"ui/s.mnu,left,8px,soon,true,", "ui/s.mnu", 0.0f, 8.0f, 0.0f, true, 0.0f},
      {",1,2,3", "", 1.0f, 2.0f, 3.0f, false, 0.5f},
      {"  ui/s.mnu,1,2\t", "ui/s.mnu", 1.0f, 2.0f, 0.0f, false, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    ContentFolder content;
    // The one slide line lets the count below show that the header itself is not taken for a
    // slide.
    content.writePlain("ui/s.dat", std::string(c.header) + "\nslide.png\n");
    SlideList list;
    ASSERT_TRUE(list.read("ui/s.dat"));
    EXPECT_EQ(list.menuFile, c.menu);
    EXPECT_FLOAT_EQ(list.offset.x, c.x);
    EXPECT_FLOAT_EQ(list.offset.y, c.y);
    EXPECT_FLOAT_EQ(list.defaultTime, c.time);
    EXPECT_EQ(list.finishAtEnd, c.finish);
    EXPECT_FLOAT_EQ(list.transitionTime, c.fade);
    EXPECT_EQ(list.lines.size(), 1u);
  }
}

TEST(SlideList, SlideLinesKeepTheirFieldsAndLineNumbersWhileEmptyLinesAreSkipped) {
  ContentFolder content;
  content.writePlain("ui/s.dat", "ui/s.mnu,0,0\r\nstory/s1.png\n\n   \t\nstory/s2.png,8\n a, ,b\n");
  SlideList list;
  ASSERT_TRUE(list.read("ui/s.dat"));
  ASSERT_EQ(list.lines.size(), 3u);
  EXPECT_EQ(list.lines[0].number, 2);
  EXPECT_EQ(list.lines[0].fields, std::vector<std::string>{"story/s1.png"});
  EXPECT_EQ(list.lines[1].number, 5);
  EXPECT_EQ(list.lines[1].fields, (std::vector<std::string>{"story/s2.png", "8"}));
  // Blanks are cut from the ends of the whole line, not from each field: " a" loses its space
  // while the middle field keeps its own.
  EXPECT_EQ(list.lines[2].fields, (std::vector<std::string>{"a", " ", "b"}));
  EXPECT_FLOAT_EQ(SlideList::number(list.lines[1].fields, 1, 3.0f), 8.0f);
  // This line has no field 1, so the fallback of 3 comes back.
  EXPECT_FLOAT_EQ(SlideList::number(list.lines[0].fields, 1, 3.0f), 3.0f);
}

TEST(SlideList, AHeaderWithoutTheMenuAndBothOffsetsRefusesTheList) {
  // An empty file, then headers of two fields and of one; the slide line after a short header must
  // not be kept either.
  for (const char* text : {"", "ui/s.mnu,10\nslide.png\n", "ui/s.mnu\nslide.png\n"}) {
    SCOPED_TRACE(text);
    ContentFolder content;
    content.writePlain("ui/s.dat", text);
    LogCapture log;
    SlideList list;
    EXPECT_FALSE(list.read("ui/s.dat"));
    EXPECT_TRUE(list.lines.empty());
    EXPECT_TRUE(log.contains("[QUARVL]: Slide list ui/s.dat refused: its first line must give the "
                             "menu file and the slide's x and y"));
  }
}

TEST(SlideListDeathTest, AMissingListStopsTheProgram) {
  ContentFolder content;
  SlideList list;
  // The read runs in a child process, whose error output must match "fileFound"; the test itself
  // goes on.
  EXPECT_DEATH(list.read("ui/none.dat"), "fileFound");
}
