#pragma once

#include <functional>
#include <vector>

namespace tween {

// One value a tween moves: the float it writes, where it goes, and where it
// started (taken from the target when the tween is added).
struct TweenProperty {
  float* target;
  float end;
  float start;

  TweenProperty(float* target, float end) : target(target), end(end), start(0.0f) {}
};

// One tween, as handed to a runner (which keeps its own copy).
struct TweenParams {
  std::vector<TweenProperty> properties;
  float duration = 0.0f;     // one run, in the runner's time unit
  short kind = 0;            // easing kind, 0 Linear to 10 Back
  short mode = 0;            // 0 in, 1 out, 2 in-out
  float delay = 0.0f;        // waited before the first run
  float elapsed = 0.0f;      // time spent in the current run (or the delay)
  bool countMilliseconds = true;  // false: every step counts as one unit
  bool delayDone = false;
  bool reverse = false;      // every new run goes back the other way
  int repeat = -1;           // further runs; -1 for none
  int reverseCount = -1;     // second run counter used with repeat; -1 for none
  bool forever = false;
  std::function<void()> onComplete;
  std::function<void()> onStep;

  void addProperty(float* target, float end) { properties.push_back(TweenProperty(target, end)); }
};

}  // namespace tween
