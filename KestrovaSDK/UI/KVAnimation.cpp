#include "UI/KVAnimation.h"

#include <algorithm>
#include <cmath>

namespace kv {

float KVFadeBounce::fade(double now) const {
  double t = now - start - delay;
  if (t <= 0) return 0;
  if (duration <= 0 || t >= duration) return 1;
  return static_cast<float>(t / duration);
}

float KVFadeBounce::scale(double now) const {
  double t = now - start;
  if (scales.empty()) return 1;
  if (t <= 0) return scales.front();
  if (scaleDuration <= 0 || t >= scaleDuration || scales.size() == 1) return scales.back();
  // Key frames evenly spread over the duration.
  double pos = t / scaleDuration * static_cast<double>(scales.size() - 1);
  size_t i = static_cast<size_t>(pos);
  double f = pos - static_cast<double>(i);
  return static_cast<float>(scales[i] + (scales[i + 1] - scales[i]) * f);
}

float KVShake::offset(double now) const {
  double t = now - start;
  if (t <= 0 || t >= totalTime() || duration <= 0) return 0;
  // One pass goes from -dx to +dx; an auto-reversing pass comes back.
  double pass = std::fmod(t, duration * (autoreverse ? 2.0 : 1.0)) / duration;
  double f = pass <= 1 ? pass : 2 - pass;
  return static_cast<float>(-dx + 2 * dx * f);
}

float KVPanZoom::zoom(double now) const {
  if (!running || transition <= 0) return 1;
  double t = std::fmod(std::max(0.0, now - start), static_cast<double>(transition)) / transition;
  return static_cast<float>(1.0 + 0.2 * t);
}

float KVPanZoom::pan(double now) const {
  if (!running || transition <= 0) return 0;
  double t = std::fmod(std::max(0.0, now - start), static_cast<double>(transition)) / transition;
  return static_cast<float>(-1.0 + 2.0 * t);
}

float randomFloatBetween(float a, float b, const std::function<uint32_t()>& random) {
  uint32_t r = (random ? random() : 0u) & 0x7fffffffu;
  float f = static_cast<float>(a + (b - a) * (static_cast<double>(r) / 2147483648.0));
  // Rounding to single precision must not reach b.
  return (a < b && f >= b) ? std::nextafter(b, a) : f;
}

}  // namespace kv
