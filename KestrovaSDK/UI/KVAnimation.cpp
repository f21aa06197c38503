/*
 * Computes fade, bounce, shake and slideshow values from the time passed in. Nothing is stored
 * between calls, so moments can be asked for in any order. Each method handles a zero or negative
 * duration before dividing by it.
 */
#include "UI/KVAnimation.h"

#include <algorithm>
#include <cmath>

namespace kv {

float KVFadeBounceRun::fade(double now) const {
  double t = now - start - spec.fadeDelay;
  if (t <= 0) return 0;
  if (spec.fadeDuration <= 0 || t >= spec.fadeDuration) return 1;
  return static_cast<float>(t / spec.fadeDuration);
}

float KVFadeBounceRun::scale(double now) const {
  const auto& scales = spec.bounceScales;
  double t = now - start;
  if (scales.empty()) return 1;
  if (t <= 0) return scales.front();
  // Leaving early here also keeps scales[i + 1] below within the list. With scales 1, 1.2, 0.9
  // over 1 second, 0.75 seconds gives pos 1.5 and a scale of 1.05.
  if (spec.bounceDuration <= 0 || t >= spec.bounceDuration || scales.size() == 1) return scales.back();
  // Key frames evenly spread over the duration.
  double pos = t / spec.bounceDuration * static_cast<double>(scales.size() - 1);
  size_t i = static_cast<size_t>(pos);
  double f = pos - static_cast<double>(i);
  return static_cast<float>(scales[i] + (scales[i + 1] - scales[i]) * f);
}

float KVShakeRun::offset(double now) const {
  double t = now - start;
  if (t <= 0 || t >= totalTime() || spec.duration <= 0) return 0;
  // One pass goes from -dx to +dx; an auto-reversing pass comes back.
  double pass = std::fmod(t, spec.duration * (spec.autoreverses ? 2.0 : 1.0)) / spec.duration;
  // With dx 10, duration 0.1 and auto-reverse, 0.125 seconds gives pass 1.25, f 0.75 and an offset
  // of 5 on the way back.
  double f = pass <= 1 ? pass : 2 - pass;
  return static_cast<float>(-spec.dx + 2 * spec.dx * f);
}

float KVPanZoom::zoom(double now) const {
  if (!running || transition <= 0) return 1;
  // A time before the start counts as 0. With a transition of 10, 25 seconds is halfway through
  // the third picture: zoom 1.1, pan 0.
  double t = std::fmod(std::max(0.0, now - start), static_cast<double>(transition)) / transition;
  return static_cast<float>(1.0 + 0.2 * t);
}

float KVPanZoom::pan(double now) const {
  if (!running || transition <= 0) return 0;
  double t = std::fmod(std::max(0.0, now - start), static_cast<double>(transition)) / transition;
  return static_cast<float>(-1.0 + 2.0 * t);
}

}  // namespace kv
