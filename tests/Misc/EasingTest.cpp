/*
 * Checks the easing function that turns a time into a value between a start and an end. One test
 * runs every curve in every mode at its two ends, one compares points along the curves with values
 * worked out by hand, and one uses other starts, changes and durations. The function is called
 * with kind, mode, time t, start b, change c and duration d, in that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Misc/Easing.h"

namespace {

using tween::ease;

// Indexed by the kind's number, so the order has to follow the constants in tween. A new kind
// needs a name here too, or the loop up to EASING_KIND_COUNT reads past the end.
const char* const KIND_NAMES[] = {"Linear", "Sine", "Quint",  "Quart",  "Quad", "Expo",
                                  "Elastic", "Cubic", "Circ", "Bounce", "Back"};

// With these numbers each curve must give 20 at time 0 and 255 at time 1000, whatever it does in
// between.
TEST(Easing, EveryCurveStartsAtBAndEndsAtBPlusC) {
  const float b = 20.0f;
  const float c = 235.0f;
  const float d = 1000.0f;
  for (int kind = 0; kind < tween::EASING_KIND_COUNT; ++kind) {
    for (int mode = 0; mode < 3; ++mode) {
      SCOPED_TRACE(testing::Message() << KIND_NAMES[kind] << " mode " << mode);
      EXPECT_NEAR(ease(kind, mode, 0, b, c, d), b, 1e-3);
      EXPECT_NEAR(ease(kind, mode, d, b, c, d), b + c, 1e-3);
    }
  }
}

TEST(Easing, KnownValuesAlongTheCurves) {
  struct Case {
    int kind;
    int mode;
    // With these settings the result is the bare curve, 0 at the start and 1 at the end.
    float t;  // with b = 0, c = 1, d = 1
    float value;
  };
  // The values follow from the formulas. Quad in-out at 0.75 is 1 - 2 x 0.25 x 0.25 = 0.875. An
  // ease-in mirrors its ease-out, so bounce in at 0.5 is 1 - 0.765625 = 0.234375, and bounce
  // in-out at 0.25 is half of that, 0.1171875.
  const std::vector<Case> cases = {
      {tween::LINEAR, tween::EASE_IN_OUT, 0.5f, 0.5f},
      {tween::LINEAR, tween::EASE_IN, 0.25f, 0.25f},
      {tween::QUAD, tween::EASE_IN, 0.5f, 0.25f},
      {tween::QUAD, tween::EASE_OUT, 0.5f, 0.75f},
      {tween::QUAD, tween::EASE_IN_OUT, 0.5f, 0.5f},
      {tween::QUAD, tween::EASE_IN_OUT, 0.75f, 0.875f},
      {tween::CUBIC, tween::EASE_IN, 0.5f, 0.125f},
      {tween::CUBIC, tween::EASE_IN_OUT, 0.5f, 0.5f},
      {tween::CUBIC, tween::EASE_IN_OUT, 0.25f, 0.0625f},
      {tween::QUART, tween::EASE_IN, 0.5f, 0.0625f},
      {tween::QUART, tween::EASE_OUT, 0.5f, 0.9375f},
      {tween::QUINT, tween::EASE_IN, 0.5f, 0.03125f},
      {tween::QUINT, tween::EASE_OUT, 0.5f, 0.96875f},
      {tween::SINE, tween::EASE_OUT, 0.5f, 0.70710678f},
      {tween::SINE, tween::EASE_IN, 0.5f, 0.29289322f},
      {tween::SINE, tween::EASE_IN_OUT, 0.5f, 0.5f},
      {tween::EXPO, tween::EASE_IN, 0.5f, 0.03125f},
      {tween::EXPO, tween::EASE_OUT, 0.5f, 0.96875f},
      {tween::CIRC, tween::EASE_IN, 0.5f, 0.13397460f},
      {tween::CIRC, tween::EASE_OUT, 0.5f, 0.86602540f},
      {tween::BOUNCE, tween::EASE_OUT, 0.5f, 0.765625f},
      {tween::BOUNCE, tween::EASE_OUT, 0.2f, 0.3025f},
      {tween::BOUNCE, tween::EASE_IN, 0.5f, 0.234375f},
      {tween::BOUNCE, tween::EASE_IN_OUT, 0.25f, 0.1171875f},
      {tween::BACK, tween::EASE_IN, 0.5f, -0.0876975f},
      {tween::BACK, tween::EASE_OUT, 0.5f, 1.0876975f},
      // The in-out second half overshoots with 1.70158 x 1.525 x 1.525.
      {tween::BACK, tween::EASE_IN_OUT, 0.25f, 0.5f * 0.25f * (3.5949094f * 0.5f - 2.5949094f)},
      {tween::BACK, tween::EASE_IN_OUT, 0.5f, 0.5f},
      {tween::BACK, tween::EASE_IN_OUT, 0.75f, 0.5f * (0.25f * (4.957237f * -0.5f + 3.9572368f) + 2)},
      {tween::ELASTIC, tween::EASE_OUT, 0.5f, 1.015625f},
      {tween::ELASTIC, tween::EASE_IN, 0.5f, -0.015625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << KIND_NAMES[c.kind] << " mode " << c.mode << " t " << c.t);
    EXPECT_NEAR(ease(c.kind, c.mode, c.t, 0, 1, 1), c.value, 2e-6);
  }
}

// The fifth argument is the change and not the end value: going from 100 down to 60 takes -40.
// Halfway, the bounce has covered 0.765625 of it, which gives 69.375.
TEST(Easing, ScalesWithStartChangeAndDuration) {
  // Bounce out halfway through a 200 ms run from 100 down to 60.
  EXPECT_NEAR(ease(tween::BOUNCE, tween::EASE_OUT, 100, 100, -40, 200), 100 - 40 * 0.765625f, 1e-4);
  EXPECT_NEAR(ease(tween::LINEAR, tween::EASE_IN_OUT, 500, 0, 255, 1000), 127.5f, 1e-4);
  // Back overshoots past the end on the way out.
  EXPECT_GT(ease(tween::BACK, tween::EASE_OUT, 500, 0, 255, 1000), 255);
}

}  // namespace
