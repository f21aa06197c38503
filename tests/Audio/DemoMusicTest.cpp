// The demo game's music as the game decodes it: the menu and level pieces
// last a minute or more and go round without a gap or a click where the end
// runs into the start; the story and the ending last as long as their slides;
// the jingles are short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Audio/AudioDecoder.h"
#include "Screens/SlideList.h"
#include "Shell/ResourcePaths.h"

namespace {

const std::string AUDIO = QUARVL_SOURCE_DIR "/content/Content/audio/";

struct Decoded {
  std::vector<int16_t> samples;  // mono
  int rate = 0;
  double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

Decoded decode(const std::string& name, AudioDecoder& decoder) {
  Decoded d;
  std::string error;
  if (!decoder.open(AUDIO + name + ".m4a", error)) {
    ADD_FAILURE() << name << ": " << error;
    return d;
  }
  EXPECT_EQ(decoder.channels(), 1) << name;
  d.rate = decoder.sampleRate();
  d.samples = decoder.readAll();
  return d;
}

// The RMS of each window of n samples.
std::vector<double> windowRms(const std::vector<int16_t>& s, size_t n) {
  std::vector<double> out;
  for (size_t at = 0; at + n <= s.size(); at += n) {
    double sum = 0.0;
    for (size_t i = at; i < at + n; ++i) sum += static_cast<double>(s[i]) * s[i];
    out.push_back(std::sqrt(sum / static_cast<double>(n)));
  }
  return out;
}

double seconds(const char* slideList) {
  SlideList list;
  EXPECT_TRUE(list.read(slideList));
  double total = 0.0;
  for (const SlideList::Line& line : list.lines) {
    total += SlideList::number(line.fields, 1, list.defaultTime);
  }
  return total;
}

}  // namespace

TEST(DemoMusic, TheLoopingPiecesLastAMinuteAndGoRoundWithoutASeam) {
  for (const char* name : {"intro", "level1", "level2", "level3"}) {
    SCOPED_TRACE(name);
    AudioDecoder decoder;
    Decoded piece = decode(name, decoder);
    ASSERT_GT(piece.rate, 0);
    EXPECT_GE(piece.seconds(), 60.0);

    // Going round as the player does: the end, then the start after a rewind.
    ASSERT_TRUE(decoder.rewind());
    std::vector<int16_t> start(piece.rate / 4);
    ASSERT_EQ(decoder.read(start.data(), static_cast<int>(start.size())), static_cast<int>(start.size()));
    // The same start as the first time (the decoder settles within a few
    // milliseconds differently after a seek), not a packet later.
    double difference = 0.0;
    double level = 0.0;
    for (size_t i = 0; i < start.size(); ++i) {
      difference += std::fabs(static_cast<double>(start[i]) - piece.samples[i]);
      level += std::fabs(static_cast<double>(piece.samples[i]));
    }
    EXPECT_LT(difference, 0.1 * level);
    std::vector<int16_t> join(piece.samples.end() - piece.rate / 4, piece.samples.end());
    const size_t seam = join.size();
    join.insert(join.end(), start.begin(), start.end());

    // No hush across the join: every 10 ms there holds a fair part of the
    // piece's usual loudness.
    const size_t window = piece.rate / 100;
    std::vector<double> all = windowRms(piece.samples, window);
    std::sort(all.begin(), all.end());
    const double median = all[all.size() / 2];
    for (double level : windowRms(join, window)) EXPECT_GT(level, 0.15 * median);
    // No click: the step between the last and the first sample is no larger
    // than the steps the music itself takes.
    std::vector<int> steps;
    for (size_t i = 1; i < piece.samples.size(); ++i) {
      steps.push_back(std::abs(piece.samples[i] - piece.samples[i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    const int usual = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(join[seam] - join[seam - 1]), usual);
  }
}

TEST(DemoMusic, TheStoryAndTheEndingLastAsLongAsTheirSlidesAndTheJinglesAreShort) {
  ResourcePaths::instance()->setBundlePath(QUARVL_SOURCE_DIR "/content");
  const struct {
    const char* name;
    double least;
    double most;
  } cases[] = {
      {"story", seconds("story/story.dat"), seconds("story/story.dat") + 3.0},
      {"end", seconds("story/ending.dat"), seconds("story/ending.dat") + 3.0},
      {"levelcomplete", 1.0, 5.0},
      {"gameover", 1.0, 5.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AudioDecoder decoder;
    Decoded piece = decode(c.name, decoder);
    EXPECT_GE(piece.seconds(), c.least);
    EXPECT_LE(piece.seconds(), c.most);
  }
  EXPECT_GT(seconds("story/story.dat"), 10.0);
}
