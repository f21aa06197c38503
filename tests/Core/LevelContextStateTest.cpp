/*
 * Checks how a level's state goes to a binary stream and comes back. A constant block spells out
 * the expected bytes by hand, so writing is compared with fixed bytes and not merely with what
 * reading accepts. The same block is then read whole and cut at every length, and further blocks
 * carry absurd counts and numbers. A fresh level starts with non-zero defaults, so the zeros
 * expected after a cut show that the read overwrote them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <sstream>
#include <string>

#include "Core/LevelContext.h"

namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}
// Gives the four bytes lowest first, so -3 becomes FD FF FF FF. Going through uint32_t makes the
// shifts of a negative value well defined.
std::string int32(int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  return bytes({static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF),
                static_cast<int>((u >> 16) & 0xFF), static_cast<int>(u >> 24)});
}

// The block of a level: 2 lives, energy limit 5, 17 coins, 1.5 s, keys "a" x1
// and "gold" x2, collected ids -3 and 7, jump acceleration -95.5.
const std::string BLOCK = int32(2) + int32(5) + int32(17) + bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}) +
                          int32(2) + int32(1) + "a" + int32(1) + int32(4) + "gold" + int32(2) +
                          int32(2) + int32(-3) + int32(7) +
                          bytes({0, 0, 0, 0, 0, 0xE0, 0x57, 0xC0});

// Keys and ids are given out of order, and "gold" twice, while the block holds them sorted and
// counted.
void fill(LevelContext& level) {
  level.setLives(2);
  level.setEnergyLimit(5);
  level.setScore(17);
  level.setTime(1.5f);
  level.addKeys("gold,a,gold");
  level.getCollectedIds() = {7, -3};
  level.setPeakJumpAcceleration(-95.5f);
}

}  // namespace

TEST(LevelContextState, TheBlockIsWrittenFieldByFieldAndReadBack) {
  LevelContext level;
  fill(level);
  std::ostringstream out;
  level.writeState(out);
  EXPECT_EQ(out.str(), BLOCK);

  // The target is not empty: the read has to replace the key "old" but merge the ids into the one
  // already there.
  LevelContext restored;
  restored.getCollectedIds().insert(40);
  restored.addKeys("old");
  std::istringstream in(BLOCK);
  EXPECT_TRUE(restored.readState(in));
  EXPECT_EQ(restored.getLives(), 2);
  EXPECT_EQ(restored.getEnergyLimit(), 5);
  EXPECT_EQ(restored.getScore(), 17);
  EXPECT_EQ(restored.getTime(), 1.5f);
  EXPECT_EQ(restored.getPeakJumpAcceleration(), -95.5f);
  EXPECT_EQ(restored.getKeyRegistry().getEntries(), (KeyCounts{{"a", 1}, {"gold", 2}}));
  EXPECT_EQ(restored.getCollectedIds(), (std::set<int32_t>{-3, 7, 40}));  // the old ids stay
}

TEST(LevelContextState, ACutBlockGivesZerosFromTheBreakOn) {
  // The loop stops one short of the full size, so every block here lacks at least the last byte of
  // the jump acceleration and the read must fail.
  for (size_t length = 0; length < BLOCK.size(); ++length) {
    LevelContext level;
    level.getCollectedIds().insert(40);
    std::istringstream in(BLOCK.substr(0, length));
    EXPECT_FALSE(level.readState(in)) << length;
    if (length < 4) {
      EXPECT_EQ(level.getLives(), 0) << length;
    }
    if (length < 12) {
      EXPECT_EQ(level.getScore(), 0) << length;
    }
    EXPECT_EQ(level.getPeakJumpAcceleration(), 0.0f) << length;
    EXPECT_TRUE(level.getCollectedIds().count(40)) << length;
  }
  // A break inside the registry leaves the empty name with count 0.
  LevelContext level;
  // 40 bytes end after "gol": the entry for "a" is complete, while the second name has three of
  // its four letters.
  std::istringstream in(BLOCK.substr(0, 40));
  level.readState(in);
  EXPECT_EQ(level.getKeyRegistry().getEntries(), (KeyCounts{{"a", 1}, {"", 0}}));
}

TEST(LevelContextState, HostileCountsAndNumbersDoNotHangOrLeakIntoTheLevel) {
  const std::string head = int32(3) + int32(4) + int32(0);
  const std::string zeroTime(8, '\0');
  struct Case {
    const char* what;
    std::string block;
  } cases[] = {
      {"two billion keys", head + zeroTime + int32(0x7FFFFFFF) + int32(1) + "k" + int32(1)},
      {"a key name longer than a record", head + zeroTime + int32(1) + int32(100000) + "k"},
      {"two billion ids", head + zeroTime + int32(0) + int32(0x7FFFFFFF) + int32(9)},
      {"a negative count", head + zeroTime + int32(-5) + int32(-5)},
  };
  // None of these blocks holds a closing jump number, so false is due however a count is treated.
  // The lives come before the bad counts.
  for (const Case& c : cases) {
    LevelContext level;
    std::istringstream in(c.block);
    EXPECT_FALSE(level.readState(in)) << c.what;
    EXPECT_EQ(level.getLives(), 3) << c.what;
  }

  // A time or jump that is no number a float holds reads as 0.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 1e300 is finite as a double but beyond the range of a float. Such a value is replaced, not
  // treated as a failed read, so readState still returns true.
  for (double odd : {nan, 1e300, -std::numeric_limits<double>::infinity()}) {
    std::string number(8, '\0');
    std::memcpy(&number[0], &odd, 8);
    LevelContext level;
    std::istringstream in(head + number + int32(0) + int32(0) + number);
    EXPECT_TRUE(level.readState(in));
    EXPECT_EQ(level.getTime(), 0.0f);
    EXPECT_EQ(level.getPeakJumpAcceleration(), 0.0f);
  }
}

TEST(LevelContextState, KeyNamesTooLongToReadBackAreLeftOut) {
  LevelContext level;
  // The written entry count must leave out the long name too, or the reader would look for a
  // second entry and lose its place.
  level.addKeys(std::string(257, 'k') + ",short");
  std::ostringstream out;
  level.writeState(out);
  LevelContext restored;
  std::istringstream in(out.str());
  EXPECT_TRUE(restored.readState(in));
  EXPECT_EQ(restored.getKeyRegistry().getEntries(), (KeyCounts{{"short", 1}}));
}
