/*
 * Checks the channel-by-channel product of two packed colours and the global tint that is built up
 * with it.
 */
#include <gtest/gtest.h>

#include "Graphics/Color.h"

TEST(Color, ChannelsMultiplyInSinglePrecisionTruncated) {
  // Each channel is a x b / 255 with the fraction cut off: 200 x 100 / 255 is 78.4 and gives 78,
  // while 1 x 254 / 255 is 0.996 and gives 0, where rounding would give 1.
  const struct {
    Color a, b, product;
  } cases[] = {
      {makeColor(128, 128, 128, 255), COLOR_WHITE, makeColor(128, 128, 128, 255)},
      {makeColor(255, 0, 0, 255), makeColor(128, 128, 128, 128), makeColor(128, 0, 0, 128)},
      {makeColor(77, 255, 1, 200), makeColor(255, 77, 254, 100), makeColor(77, 77, 0, 78)},
      {COLOR_BLACK, makeColor(10, 20, 30, 40), makeColor(0, 0, 0, 40)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(multiplyColors(c.a, c.b), c.product) << std::hex << c.a << " x " << c.b;
    EXPECT_EQ(multiplyColors(c.b, c.a), c.product);
  }
  // White is neutral for every value of every channel.
  for (int v = 0; v < 256; ++v) {
    Color c = makeColor(v, 255 - v, v / 2, v);
    EXPECT_EQ(multiplyColors(c, COLOR_WHITE), c) << v;
  }
}

TEST(Color, GlobalTintIsSetAndMultiplied) {
  setGlobalTint(makeColor(200, 100, 50, 255));
  multiplyGlobalTint(makeColor(128, 128, 128, 255));
  EXPECT_EQ(getGlobalTint(), multiplyColors(makeColor(200, 100, 50, 255), makeColor(128, 128, 128, 255)));
  // The tint is global, so it goes back to white for whatever runs next.
  setGlobalTint(COLOR_WHITE);
  EXPECT_EQ(getGlobalTint(), COLOR_WHITE);
}
