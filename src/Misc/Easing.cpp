// The well-known published easing equations with their default
// constants, in single precision; the sine, exponential and square-root parts
// are computed in double precision and rounded back to float.
#include "Misc/Easing.h"

#include <cmath>

namespace tween {

namespace {

const float PI = 3.14159265358979f;

float sinf64(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float cosf64(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
// Raises 2 to x. The Expo and Elastic curves use it as an envelope: x runs over ten units, so the
// factor spans 2^-10 (about 0.001) to 1.
float pow2(float x) { return static_cast<float>(std::pow(2.0, static_cast<double>(x))); }
float sqrtf64(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }

}  // namespace

// Linear: the same straight line in every mode.
float Linear::easeIn(float t, float b, float c, float d) { return c * t / d + b; }
float Linear::easeOut(float t, float b, float c, float d) { return c * t / d + b; }
float Linear::easeInOut(float t, float b, float c, float d) { return c * t / d + b; }

// Follows a quarter of a cosine wave: at t = 0 the cosine is 1 and cancels the + c, leaving b; at
// t = d it is 0 to within rounding, leaving b + c.
float Sine::easeIn(float t, float b, float c, float d) {
  return -c * cosf64(t / d * (PI / 2)) + c + b;
}
float Sine::easeOut(float t, float b, float c, float d) { return c * sinf64(t / d * (PI / 2)) + b; }
float Sine::easeInOut(float t, float b, float c, float d) {
  // The cosine goes from 1 to -1 over the run, so the bracket goes from 0 to -2 and -c / 2 turns
  // that into 0 to c.
  return -c / 2 * (cosf64(PI * t / d) - 1) + b;
}

float Quint::easeIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t * t * t + b;
}
float Quint::easeOut(float t, float b, float c, float d) {
  // Shifts progress to -1..0, where the fifth power climbs from -1 to 0 and the + 1 lifts it to
  // 0..1. Halfway, t is -0.5 and the value is b + 0.96875 * c.
  t = t / d - 1;
  return c * (t * t * t * t * t + 1) + b;
}
float Quint::easeInOut(float t, float b, float c, float d) {
  // Counts progress in half durations, 0 to 2. Below 1 the ease-in shape covers the first c / 2;
  // from 1 on, t - 2 runs from -1 to 0 for the second half. Both formulas give b + c / 2 at t = 1,
  // so there is no jump.
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t * t * t + 2) + b;
}

float Quart::easeIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t * t + b;
}
float Quart::easeOut(float t, float b, float c, float d) {
  t = t / d - 1;
  // An even power is positive for negative t too, so it falls from 1 to 0 here; the minus sign
  // turns that into a rise. The odd powers of Cubic and Quint need no such flip.
  return -c * (t * t * t * t - 1) + b;
}
float Quart::easeInOut(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t + b;
  t -= 2;
  return -c / 2 * (t * t * t * t - 2) + b;
}

float Quad::easeIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t + b;
}
float Quad::easeOut(float t, float b, float c, float d) {
  t /= d;
  // The product -t * (t - 2) rises from 0 to 1 and flattens at the end: halfway it is -0.5 * -1.5
  // = 0.75.
  return -c * t * (t - 2) + b;
}
float Quad::easeInOut(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return c / 2 * (t * t) + b;
  // Leaves 0..1 for the second half, so the bracket below goes from -1 to -2 and the value from b
  // + c / 2 to b + c.
  t -= 1;
  return -c / 2 * (t * (t - 2) - 1) + b;
}

float Expo::easeIn(float t, float b, float c, float d) {
  // The formula gives c * 2^-10 at t = 0, not 0, so the start is returned exactly.
  return t == 0 ? b : c * pow2(10 * (t / d - 1)) + b;
}
float Expo::easeOut(float t, float b, float c, float d) {
  // Without this case the run would end at 1 - 2^-10 of c, about 0.999, and never quite arrive.
  return t == d ? b + c : c * (-pow2(-10 * t / d) + 1) + b;
}
float Expo::easeInOut(float t, float b, float c, float d) {
  if (t == 0) return b;
  if (t == d) return b + c;
  t /= d / 2;
  if (t < 1) return c / 2 * pow2(10 * (t - 1)) + b;
  t -= 1;
  return c / 2 * (-pow2(-10 * t) + 2) + b;
}

// Swings a sine of period 0.3 * d under a growing exponential. The shift s is a quarter period,
// which puts the sine at -1 when t reaches d, so the swing arrives at b + c. Both ends are
// returned exactly, as the envelope is not 0 at the start.
float Elastic::easeIn(float t, float b, float c, float d) {
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  float p = d * 0.3f;
  float a = c;
  float s = p / 4;
  t -= 1;
  float postFix = a * pow2(10 * t);
  return -(postFix * sinf64((t * d - s) * (2 * PI) / p)) + b;
}
float Elastic::easeOut(float t, float b, float c, float d) {
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  float p = d * 0.3f;
  float a = c;
  float s = p / 4;
  return a * pow2(-10 * t) * sinf64((t * d - s) * (2 * PI) / p) + c + b;
}
float Elastic::easeInOut(float t, float b, float c, float d) {
  if (t == 0) return b;
  t /= d / 2;
  if (t == 2) return b + c;
  // Since t counts half durations here, this period of 0.45 * d lasts 0.225 * d of real time.
  // Where the halves meet, t is 0 and the sine is -1, so both formulas give b + c / 2.
  float p = d * (0.3f * 1.5f);
  float a = c;
  float s = p / 4;
  t -= 1;
  if (t < 0) {
    float postFix = a * pow2(10 * t);
    return -0.5f * (postFix * sinf64((t * d - s) * (2 * PI) / p)) + b;
  }
  float postFix = a * pow2(-10 * t);
  return postFix * sinf64((t * d - s) * (2 * PI) / p) * 0.5f + c + b;
}

float Cubic::easeIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t + b;
}
float Cubic::easeOut(float t, float b, float c, float d) {
  t = t / d - 1;
  return c * (t * t * t + 1) + b;
}
float Cubic::easeInOut(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t + 2) + b;
}

// Traces a quarter circle: at t = 0.6 * d the root is 0.8 and the value b + 0.2 * c. Keep t within
// 0 to d, because beyond d the root's argument is negative and the result is NaN.
float Circ::easeIn(float t, float b, float c, float d) {
  t /= d;
  return -c * (sqrtf64(1 - t * t) - 1) + b;
}
float Circ::easeOut(float t, float b, float c, float d) {
  t = t / d - 1;
  return c * sqrtf64(1 - t * t) + b;
}
float Circ::easeInOut(float t, float b, float c, float d) {
  t /= d / 2;
  if (t < 1) return -c / 2 * (sqrtf64(1 - t * t) - 1) + b;
  t -= 2;
  return c / 2 * (sqrtf64(1 - t * t) + 1) + b;
}

// Plays easeOut backwards in time and upside down. The inner call starts from 0, so that b is
// added only once.
float Bounce::easeIn(float t, float b, float c, float d) { return c - easeOut(d - t, 0, c, d) + b; }
float Bounce::easeOut(float t, float b, float c, float d) {
  // Four parabolas of the same steepness; 7.5625 is 2.75 squared, so the first reaches c at t = 1
  // / 2.75. Each later one is shifted to its own lowest point, at 0.75, 0.9375 and 0.984375 of c,
  // and touches c at its borders.
  t /= d;
  if (t < 1 / 2.75f) return c * (7.5625f * t * t) + b;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return c * (7.5625f * t * t + 0.75f) + b;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return c * (7.5625f * t * t + 0.9375f) + b;
  }
  t -= 2.625f / 2.75f;
  return c * (7.5625f * t * t + 0.984375f) + b;
}
float Bounce::easeInOut(float t, float b, float c, float d) {
  // Each half plays a whole curve at double speed and half height, starting from 0; b and the
  // first half's c * 0.5 are added outside.
  if (t < d / 2) return easeIn(t * 2, 0, c, d) * 0.5f + b;
  return easeOut(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}

float Back::easeIn(float t, float b, float c, float d) {
  const float s = 1.70158f;
  t /= d;
  // The bracket is negative until t passes s / (s + 1), about 0.63, so the curve first backs away
  // from its goal: halfway it stands at about b - 0.088 * c.
  return c * t * t * ((s + 1) * t - s) + b;
}
float Back::easeOut(float t, float b, float c, float d) {
  const float s = 1.70158f;
  t = t / d - 1;
  return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
float Back::easeInOut(float t, float b, float c, float d) {
  // The overshoot grows once more for the second half (1.70158 x 1.525 x 1.525).
  t /= d / 2;
  // In each half the two factors differ by exactly 1, which makes both halves give b + c / 2 where
  // they meet, whatever the overshoot.
  if (t < 1) return c / 2 * (t * t * (3.5949094f * t - 2.5949094f)) + b;
  t -= 2;
  return c / 2 * (t * t * (4.957237f * t + 3.9572368f) + 2) + b;
}

Easing* easingOfKind(int kind) {
  static Linear linear;
  static Sine sine;
  static Quint quint;
  static Quart quart;
  static Quad quad;
  static Expo expo;
  static Elastic elastic;
  static Cubic cubic;
  static Circ circ;
  static Bounce bounce;
  static Back back;
  // The entries must stand in the order of EasingKind, because kind is used as the index. A kind
  // added to the enum but not here would leave a null entry at the end.
  static Easing* const kinds[EASING_KIND_COUNT] = {&linear, &sine,    &quint, &quart, &quad,  &expo,
                                                   &elastic, &cubic, &circ,  &bounce, &back};
  if (kind < 0 || kind >= EASING_KIND_COUNT) return nullptr;
  return kinds[kind];
}

// An unknown kind holds the value at b, and a mode other than 0 or 1 counts as in-out. The curves
// divide by d, so d must not be 0.
float ease(int kind, int mode, float t, float b, float c, float d) {
  Easing* easing = easingOfKind(kind);
  if (!easing) return b;
  switch (mode) {
    case EASE_IN: return easing->easeIn(t, b, c, d);
    case EASE_OUT: return easing->easeOut(t, b, c, d);
    default: return easing->easeInOut(t, b, c, d);
  }
}

}  // namespace tween
