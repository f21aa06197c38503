#pragma once

#include <list>

#include "Misc/Easing.h"
#include "Misc/TweenParams.h"

namespace tween {

// Moves float values from their start to their end over time, each tween
// with its easing kind and mode, with optional delay, repetition, reversal
// and callbacks.
class TweenRunner {
 public:
  TweenRunner();

  // Copies the tween in: its elapsed time starts at 0 and every property's
  // start is its target's value now.
  void addTween(const TweenParams& params);
  // Removes the oldest tween equal to params in duration, kind, mode and
  // its properties' ends and starts (targets are not compared).
  void removeTween(const TweenParams& params);
  void removeAllTweens();
  // Advances every tween by time (or by one, for those that count steps).
  void step(float time);

  size_t tweenCount() const { return tweens.size(); }

 private:
  struct Entry {
    long serial;
    TweenParams params;
  };

  std::list<Entry>::iterator find(long serial);
  // The end of a run: true when the tween goes on with another run.
  static bool repeatRun(TweenParams& params);

  Easing* easings[EASING_KIND_COUNT];
  std::list<Entry> tweens;
  long nextSerial;
};

}  // namespace tween
