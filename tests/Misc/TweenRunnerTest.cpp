#include <gtest/gtest.h>

#include <vector>

#include "Misc/TweenRunner.h"

namespace {

using tween::TweenParams;
using tween::TweenRunner;

TweenParams linear(float* target, float end, float duration) {
  TweenParams p;
  p.addProperty(target, end);
  p.duration = duration;
  p.kind = tween::LINEAR;
  p.mode = tween::EASE_IN_OUT;
  p.delayDone = true;
  return p;
}

TEST(TweenRunner, TheMenuHighlightPulsesForever) {
  float alpha = 0;
  TweenParams p = linear(&alpha, 255, 1000);
  p.reverse = true;
  p.forever = true;
  p.repeat = 2;
  p.reverseCount = 3;
  TweenRunner runner;
  runner.addTween(p);
  const std::vector<float> expected = {63.75f, 127.5f, 191.25f, 255, 191.25f, 127.5f,
                                       63.75f, 0,      63.75f,  127.5f};
  for (size_t i = 0; i < expected.size(); ++i) {
    runner.step(250);
    EXPECT_FLOAT_EQ(alpha, expected[i]) << "step " << i + 1;
  }
  EXPECT_EQ(runner.tweenCount(), 1u);
}

TEST(TweenRunner, ARunEasesWholeUnitsAndEndsWithoutSettingTheEnd) {
  float value = 0;
  bool completed = false;
  TweenParams p = linear(&value, 500, 500);
  p.onComplete = [&] { completed = true; };
  TweenRunner runner;
  runner.addTween(p);
  for (int i = 0; i < 31; ++i) runner.step(16);
  EXPECT_FLOAT_EQ(value, 496);  // the last eased value, at e = 496
  runner.step(16);              // e = 512: the run ends, nothing more is set
  EXPECT_FLOAT_EQ(value, 496);
  EXPECT_TRUE(completed);
  EXPECT_EQ(runner.tweenCount(), 0u);

  // Fractions of a unit are dropped before easing.
  value = 0;
  runner.addTween(linear(&value, 100, 100));
  runner.step(10.9f);
  EXPECT_FLOAT_EQ(value, 10);
}

TEST(TweenRunner, RepeatsRunAgainFromTheStartAndEndThere) {
  float value = 10;
  int completions = 0;
  TweenParams p = linear(&value, 20, 2);
  p.countMilliseconds = false;  // every step is one unit, whatever time is passed
  p.repeat = 1;
  p.onComplete = [&] { ++completions; };
  TweenRunner runner;
  runner.addTween(p);
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    runner.step(1000);
    seen.push_back(value);
  }
  // Two runs: 15, reset to 10, 15, reset to 10 and over.
  EXPECT_EQ(seen, (std::vector<float>{15, 10, 15, 10, 10, 10}));
  EXPECT_EQ(completions, 1);
}

TEST(TweenRunner, DelayWaitsUntilItHasPassed) {
  float value = 0;
  TweenParams p = linear(&value, 100, 100);
  p.delay = 100;
  TweenRunner runner;
  runner.addTween(p);
  runner.step(60);
  runner.step(40);  // elapsed 100: not past the delay yet
  EXPECT_FLOAT_EQ(value, 0);
  runner.step(1);  // past it: the run starts from elapsed 0, nothing set this step
  EXPECT_FLOAT_EQ(value, 0);
  runner.step(25);
  EXPECT_FLOAT_EQ(value, 25);
}

TEST(TweenRunner, RemovingByValueTakesTheOlderOfTwoEqualTweens) {
  float a = 0;
  float b = 0;
  TweenRunner runner;
  runner.addTween(linear(&a, 100, 100));
  runner.addTween(linear(&b, 100, 100));
  TweenParams same = linear(nullptr, 100, 100);  // targets are not compared
  runner.removeTween(same);
  runner.step(50);
  EXPECT_FLOAT_EQ(a, 0);
  EXPECT_FLOAT_EQ(b, 50);
  runner.removeTween(linear(nullptr, 99, 100));  // no match: nothing goes
  EXPECT_EQ(runner.tweenCount(), 1u);
  runner.removeAllTweens();
  EXPECT_EQ(runner.tweenCount(), 0u);
}

TEST(TweenRunner, AFinishedTweenRemovesItselfEvenWithAnOlderTwin) {
  float waiting = 0;
  float running = 0;
  TweenRunner runner;
  TweenParams older = linear(&waiting, 100, 100);
  older.delay = 1000;  // the delay is not compared: the two tweens count as equal
  runner.addTween(older);
  runner.addTween(linear(&running, 100, 100));
  runner.step(110);  // the younger one ends; the older one is still waiting
  EXPECT_EQ(runner.tweenCount(), 1u);
  runner.step(900);  // the older one's delay is over
  runner.step(40);
  EXPECT_FLOAT_EQ(waiting, 40);
}

TEST(TweenRunner, CallbacksMayChangeTheRunner) {
  float value = 0;
  TweenRunner runner;
  TweenParams p = linear(&value, 10, 10);
  p.onStep = [&] { runner.removeAllTweens(); };
  runner.addTween(p);
  runner.addTween(linear(&value, 10, 10));
  runner.step(5);  // the first step's callback empties the runner under it
  EXPECT_EQ(runner.tweenCount(), 0u);
  EXPECT_FLOAT_EQ(value, 0);

  TweenParams chain = linear(&value, 10, 1);
  chain.onComplete = [&] { runner.addTween(linear(&value, 20, 10)); };
  runner.addTween(chain);
  runner.step(1);
  runner.step(5);
  EXPECT_EQ(runner.tweenCount(), 1u);
  EXPECT_FLOAT_EQ(value, 0 + 20 * 5 / 10.0f);
}

}  // namespace
