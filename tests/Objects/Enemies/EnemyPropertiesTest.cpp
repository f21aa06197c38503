// Numbers of the enemies' level properties: leading numbers as the level
// files write them, and the values that must not reach the physics.
#include <gtest/gtest.h>

#include <cmath>

#include "Objects/Enemies/EnemyProperties.h"
#include "support/LogCapture.h"

// Both parsers read the same text but stop at different places: "1e2" is 100 as a real, while the
// integer ends at the "e" and gives 1.
TEST(EnemyProperties, LeadingNumbers) {
  const struct {
    const char* text;
    double real;
    // Too large a number is held at the int maximum, as the last row expects.
    int integer;
  } cases[] = {
      {"12", 12, 12},       {"  -2.5x", -2.5, -2},  {"+.5", 0.5, 0},     {"3.", 3, 3},
      {"1e2", 100, 1},      {"1e", 1, 1},           {"1e+", 1, 1},       {"2E-1,4", 0.2, 2},
      {"", 0, 0},           {"abc", 0, 0},          {".", 0, 0},         {"-", 0, 0},
      {"inf", 0, 0},        {"nan", 0, 0},          {"0x10", 0, 0},      {"5,0", 5, 5},
      {"99999999999", 99999999999.0, 2147483647},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(leadingReal(c.text), c.real) << c.text;
    EXPECT_EQ(leadingInt(c.text), c.integer) << c.text;
  }
}

TEST(EnemyProperties, DefaultsAndGuards) {
  PropertyMap map = {{"speed", "-20"}, {"empty", ""}, {"huge", "1e999"}, {"zero", "0"},
                     {"delay", "2.5s"}, {"v", "3,-4"}, {"one", "7"}, {"bad", "x,1e400"},
                     {"active", "True"}, {"on", "true"}};
  EnemyProperties p(map, "Test");
  LogCapture log;
  EXPECT_EQ(p.real("speed", 20), -20.0f);
  EXPECT_EQ(p.real("missing", 20), 20.0f);
  // A key that is present but empty reads as 0; the default 20 stands in for a missing key.
  EXPECT_EQ(p.real("empty", 20), 0.0f);
  EXPECT_EQ(p.real("huge", 20), 20.0f);
  // Of the four reads so far, just the overflowing "1e999" may log.
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(p.positive("delay", 5), 2.5f);
  // Zero, negative and missing values all give the default here.
  EXPECT_EQ(p.positive("zero", 5), 5.0f);
  EXPECT_EQ(p.positive("speed", 5), 5.0f);
  EXPECT_EQ(p.positive("missing", 5), 5.0f);
  EXPECT_EQ(p.vector("v", Vector2D(5, 0)), Vector2D(3, -4));
  EXPECT_EQ(p.vector("one", Vector2D(5, 50)), Vector2D(7, 50));
  // Each component is judged alone: "x" has no leading number and gives 0, while 1e400 overflows
  // and keeps the default 50.
  EXPECT_EQ(p.vector("bad", Vector2D(5, 50)), Vector2D(0, 50));
  EXPECT_EQ(p.vector("missing", Vector2D(5, 50)), Vector2D(5, 50));
  EXPECT_EQ(p.integer("delay", 9), 2);
  EXPECT_EQ(p.integer("missing", 9), 9);
  // The match is case-sensitive, so "True" does not set a flag.
  EXPECT_FALSE(p.flag("active"));
  EXPECT_TRUE(p.flag("on"));
  EXPECT_EQ(p.text("missing"), "");
  EXPECT_EQ(map.count("missing"), 0u);  // reading never inserts
}
