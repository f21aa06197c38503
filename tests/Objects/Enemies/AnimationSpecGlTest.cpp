// Animation specification strings in their three variants, on the demo
// walker sheet (8 frames of 64 x 64): which frames, which rate, which sheet
// and whether its alpha mask is kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Animation.h"
#include "Graphics/FrameList.h"
#include "Objects/Enemies/AnimationSpec.h"
#include "support/DemoContent.h"
#include "support/LogCapture.h"

namespace {

const char* const SHEET = "demo/walker.png";

enum Variant { SLASH, COMMA, BAR };

struct Case {
  Variant variant;
  std::string spec;
  std::vector<int> frames;
  int fps;
};

std::vector<int> framesOf(const AnimationSequence* s) {
  std::vector<int> frames;
  for (int k = 0; k < s->getFrameCount(); ++k) frames.push_back(s->getFrame(k));
  return frames;
}

bool logged(const LogCapture& log, const std::string& part) {
  for (const std::string& line : log.lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

int parse(Animation& animation, Variant variant, const std::string& spec, bool loop = true) {
  if (variant == BAR) return parseAnimationSpec(animation, spec, loop);
  return parseAnimationSpec(animation, SHEET, spec, loop,
                            variant == SLASH ? AnimationSpecVariant::Slash : AnimationSpecVariant::Comma);
}

}  // namespace

TEST(AnimationSpecGl, FramesAndRatesOfEachVariant) {
  DemoContent content;
  ASSERT_TRUE(content.ok());
  const std::string bar = std::string(SHEET);
  const Case cases[] = {
      {SLASH, "0-3", {0, 1, 2, 3}, 12},
      {SLASH, "0-3/8", {0, 1, 2, 3}, 8},
      {SLASH, "5-2/8", {5, 4, 3, 2}, 8},
      {SLASH, "0-4-2/10", {0, 1, 2, 3, 4, 3, 2}, 10},
      {SLASH, "1,3,5/6", {1, 3, 5}, 6},
      {SLASH, "7", {7}, 12},
      {SLASH, "", {0}, 12},
      {SLASH, "walk", {0}, 12},
      {SLASH, "2-x", {2}, 12},       // not a range: the list of its leading number
      {SLASH, " 3-4", {3}, 12},      // nor is a range with a blank
      {SLASH, "1,,2/5.5", {1, 0, 2}, 5},
      {SLASH, "0-3/", {0, 1, 2, 3}, 0},  // an empty rate is 0: the sequence stands still
      {SLASH, "0-3/fast", {0, 1, 2, 3}, 0},
      {SLASH, "0-1/8/99", {0, 1}, 8},  // fields past the rate are ignored
      {COMMA, "0-3,8", {0, 1, 2, 3}, 8},
      {COMMA, "1,2,3", {1}, 2},        // the list ends at its first comma
      {COMMA, "0-3/8", {0}, 12},
      {COMMA, "4-6-5", {4, 5, 6, 5}, 12},
      {BAR, bar, {0, 1, 2, 3, 4, 5, 6, 7}, 12},
      {BAR, bar + "|8", {0, 1, 2, 3, 4, 5, 6, 7}, 8},
      {BAR, bar + "||0-3", {0, 1, 2, 3}, 0},
      {BAR, bar + "|6|5,1", {5, 1}, 6},
      {BAR, bar + "|6|2-4-0|x", {2, 3, 4, 3, 2, 1, 0}, 6},
  };
  for (const Case& c : cases) {
    Animation animation;
    int index = parse(animation, c.variant, c.spec);
    ASSERT_EQ(index, 0) << c.spec;
    AnimationSequence* s = animation.getSequence(0);
    EXPECT_EQ(framesOf(s), c.frames) << c.spec;
    EXPECT_EQ(s->fps, c.fps) << c.spec;
    EXPECT_TRUE(s->loop) << c.spec;
    ASSERT_NE(s->getImage(), nullptr);
    EXPECT_EQ(s->getImage()->getFrameCount(), 8) << c.spec;
  }
}

TEST(AnimationSpecGl, FramesOffTheSheetArePutBackOnIt) {
  DemoContent content;
  ASSERT_TRUE(content.ok());
  const Case cases[] = {
      {SLASH, "-5", {0}, 12},
      {SLASH, "999/4", {7}, 4},
      {SLASH, "5-2000", {5, 6, 7}, 12},
      {SLASH, "99999999999999999999-6", {7, 6}, 12},
      {SLASH, "3-0-99", {3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7}, 12},
      {BAR, std::string(SHEET) + "|12|9,-1,4", {7, 0, 4}, 12},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Animation animation;
    parse(animation, c.variant, c.spec);
    EXPECT_EQ(framesOf(animation.getSequence(0)), c.frames) << c.spec;
    EXPECT_TRUE(logged(log, "is not on its sheet of 8 frames")) << c.spec;
  }
}

TEST(AnimationSpecGl, EachCallBuildsItsOwnSheetWithTheVariantsMask) {
  DemoContent content;
  ASSERT_TRUE(content.ok());
  // A pixel inside the walker's body in frame 0.
  const int x = 32, y = 30;
  {
    Animation animation;
    EXPECT_EQ(parse(animation, SLASH, "0-1", false), 0);
    EXPECT_EQ(parse(animation, SLASH, "2-3/4", true), 1);
    EXPECT_EQ(parse(animation, BAR, std::string(SHEET) + "|4|6"), 2);
    ASSERT_EQ(animation.getSequenceCount(), 3);
    FrameList* a = animation.getSequence(0)->getImage();
    FrameList* b = animation.getSequence(1)->getImage();
    FrameList* c = animation.getSequence(2)->getImage();
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_FALSE(animation.getSequence(0)->loop);
    EXPECT_TRUE(animation.getSequence(1)->loop);
    EXPECT_EQ(a->getAlpha(x, y, 0), 255);
    EXPECT_EQ(c->getAlpha(x, y, 0), 255);
  }
  {
    // The sheet is released with the animation above, so this one loads it anew.
    Animation animation;
    parse(animation, COMMA, "0-1,4");
    EXPECT_EQ(animation.getSequence(0)->getImage()->getAlpha(x, y, 0), 0);
  }
}
