// Frame stepping with its carried remainder, sequence kinds, play states and
// the 24-byte saved record. Sequences here have no frame list (none is drawn).
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <stdexcept>

#include "Core/Animation.h"

namespace {

std::vector<int> framesOf(const AnimationSequence* s) {
  std::vector<int> frames;
  for (int k = 0; k < s->getFrameCount(); ++k) frames.push_back(s->getFrame(k));
  return frames;
}

int* frameArray(std::initializer_list<int> values) {
  int* frames = new int[values.size()];
  std::copy(values.begin(), values.end(), frames);
  return frames;
}

}  // namespace

TEST(Animation, SequencesListTheirFrames) {
  Animation a;
  EXPECT_EQ(a.addSequence(nullptr, 0, 3, 12, true), 0);
  EXPECT_EQ(a.addSequence(nullptr, 5, 2, 12, true), 1);
  EXPECT_EQ(a.addSequence(nullptr, 4, 4, 12, true), 2);
  EXPECT_EQ(a.addSequenceVia(nullptr, 0, 5, 2, 12, true), 3);
  EXPECT_EQ(a.addSequenceVia(nullptr, 5, 0, 5, 12, true), 4);
  EXPECT_EQ(a.addSequenceVia(nullptr, 2, 2, 4, 12, true), 5);
  EXPECT_EQ(a.addSequenceFrames(nullptr, frameArray({7, 1, 7}), 3, 12, true), 6);
  const std::vector<int> expected[] = {
      {0, 1, 2, 3}, {5, 4, 3, 2}, {4}, {0, 1, 2, 3, 4, 5, 4, 3, 2},
      {5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5}, {2, 3, 4}, {7, 1, 7}};
  ASSERT_EQ(a.getSequenceCount(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(framesOf(a.getSequence(i)), expected[i]) << i;
  EXPECT_EQ(a.getCurrentSequence(), a.getSequence(0));
  EXPECT_THROW(a.getSequence(7), std::out_of_range);
  EXPECT_THROW(a.play(-2), std::out_of_range);
}

TEST(Animation, StepsAtItsRateCarryingTheRemainder) {
  Animation a;
  a.addSequence(nullptr, 0, 3, 12, true);
  a.play(-1);
  std::vector<int> steps;
  for (int i = 0; i < 40; ++i) {
    a.update(1.0f / 60.0f);
    steps.push_back(a.getFrameIndex());
  }
  // One step every fifth update of 1/60 s, wrapping from 3 to 0.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(steps[i], ((i + 1) / 5) % 4) << "update " << i + 1;

  // A large time step skips frames: 12 steps on 10, ending on step 2.
  Animation b;
  b.addSequence(nullptr, 0, 9, 12, true);
  b.play(-1);
  b.update(1.0f);
  EXPECT_EQ(b.getFrameIndex(), 2);

  // The rate is truncated for the steps but not for the left-over time.
  Animation c;
  c.addSequence(nullptr, 0, 99, 7.5f, true);
  EXPECT_EQ(c.getSequence(0)->fps, 7);
  EXPECT_FLOAT_EQ(c.getSequence(0)->frameTime, 1.0f / 7.5f);
  c.play(-1);
  c.update(0.5f);  // x = 3.5: 3 steps, a half step of 1 / 7.5 s left
  EXPECT_EQ(c.getFrameIndex(), 3);
  EXPECT_FLOAT_EQ(c.getRemainder(), 0.5f / 7.5f);
}

TEST(Animation, PlayStopAndTheEndOfASequence) {
  Animation a;
  a.addSequence(nullptr, 0, 3, 12, false);
  a.addSequenceFrames(nullptr, frameArray({9, 8}), 2, 12, true);
  EXPECT_FALSE(a.isPlaying());
  a.play(0);  // the current one: plays on from the current step
  EXPECT_EQ(a.getState(), Animation::Playing);
  for (int i = 0; i < 30; ++i) a.update(1.0f / 60.0f);
  EXPECT_EQ(a.getFrameIndex(), 3);
  EXPECT_FALSE(a.isPlaying());
  a.play(0);
  EXPECT_TRUE(a.isPlaying());
  a.update(1.0f / 12.0f + 0.001f);
  EXPECT_EQ(a.getFrameIndex(), 3);
  EXPECT_FALSE(a.isPlaying());

  // Another sequence restarts at the next update, which does not advance.
  a.play(1);
  EXPECT_EQ(a.getState(), Animation::RestartPending);
  EXPECT_EQ(a.getFrameIndex(), 3);    // still the old step
  EXPECT_EQ(a.getCurrentFrame(), 9);  // but never read past the new, shorter list
  a.update(5.0f);
  EXPECT_EQ(a.getFrameIndex(), 0);
  EXPECT_EQ(a.getCurrentFrame(), 9);
  a.update(1.0f / 12.0f + 0.001f);
  EXPECT_EQ(a.getCurrentFrame(), 8);
  a.stop();
  a.update(1.0f);
  EXPECT_EQ(a.getCurrentFrame(), 8);
  EXPECT_EQ(a.getCurrentImage(), nullptr);
}

TEST(Animation, RatesOfZeroOrBelowStandStill) {
  Animation a;
  a.addSequence(nullptr, 0, 3, 0, true);
  a.addSequence(nullptr, 0, 3, -5, true);
  for (int index : {0, 1}) {
    a.play(index);
    for (int i = 0; i < 10; ++i) a.update(0.1f);
    EXPECT_EQ(a.getFrameIndex(), 0) << index;
    EXPECT_EQ(a.getRemainder(), 0.0f) << index;
  }
}

TEST(Animation, SavedRecordIsWrittenFieldByField) {
  Animation a;
  a.addSequence(nullptr, 0, 3, 12, true);
  a.addSequence(nullptr, 0, 9, 10, true);
  a.play(1);
  a.update(0);
  a.update(0.35f);  // 3 steps, 0.05 s left
  std::ostringstream out;
  a.saveState(out);
  const std::string bytes = out.str();
  ASSERT_EQ(bytes.size(), 24u);
  int32_t ints[3];
  double remainder;
  int32_t state;
  std::memcpy(ints, bytes.data(), 12);
  std::memcpy(&remainder, bytes.data() + 12, 8);
  std::memcpy(&state, bytes.data() + 20, 4);
  EXPECT_EQ(ints[0], 1);
  EXPECT_EQ(ints[1], 3);
  EXPECT_EQ(ints[2], 2);
  EXPECT_EQ(remainder, static_cast<double>(a.getRemainder()));
  EXPECT_EQ(state, 1);

  Animation b;
  b.addSequence(nullptr, 0, 3, 12, true);
  b.addSequence(nullptr, 0, 9, 10, true);
  std::istringstream in(bytes);
  b.loadState(in);
  std::ostringstream again;
  b.saveState(again);
  EXPECT_EQ(again.str(), bytes);
  EXPECT_EQ(b.getCurrentSequence(), b.getSequence(1));
}

TEST(Animation, LoadingToleratesShortDamagedAndPendingRecords) {
  auto record = [](int32_t index, int32_t step, int32_t count, double left, int32_t state) {
    std::string bytes(24, '\0');
    std::memcpy(&bytes[0], &index, 4);
    std::memcpy(&bytes[4], &step, 4);
    std::memcpy(&bytes[8], &count, 4);
    std::memcpy(&bytes[12], &left, 8);
    std::memcpy(&bytes[20], &state, 4);
    return bytes;
  };
  Animation a;
  a.addSequence(nullptr, 0, 3, 12, true);
  a.addSequenceFrames(nullptr, frameArray({4, 5}), 2, 12, true);

  // Cut after two fields: the other three read as 0.
  std::istringstream cut(record(1, 1, 2, 0.25, 1).substr(0, 10));
  a.loadState(cut);
  EXPECT_EQ(a.getCurrentSequenceIndex(), 1);
  EXPECT_EQ(a.getFrameIndex(), 1);
  EXPECT_EQ(a.getRemainder(), 0.0f);
  EXPECT_EQ(a.getState(), Animation::Stopped);

  // A step past the sequence is brought inside it; a restart stays pending.
  std::istringstream pending(record(1, 50, 2, 0.01, 2));
  a.loadState(pending);
  EXPECT_EQ(a.getFrameIndex(), 1);
  EXPECT_EQ(a.getCurrentFrame(), 4);
  a.update(1.0f);
  EXPECT_EQ(a.getFrameIndex(), 0);
  EXPECT_EQ(a.getState(), Animation::Playing);

  // An index outside the sequences is an error and changes nothing.
  std::istringstream bad(record(7, 0, 2, 0, 1));
  EXPECT_THROW(a.loadState(bad), std::out_of_range);
  EXPECT_EQ(a.getCurrentSequenceIndex(), 1);
}

TEST(AnimationDeathTest, AnEmptyFrameListStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Animation a;
  EXPECT_DEATH(a.addSequenceFrames(nullptr, nullptr, 3, 12, true),
               "Assertion failed: \\(frames != NULL && numFrames !=0\\), function AnimationSequence, file "
               ".*src/Core/Animation.cpp");
  EXPECT_DEATH(a.addSequenceFrames(nullptr, new int[1], 0, 12, true), "frames != NULL && numFrames !=0");
}
