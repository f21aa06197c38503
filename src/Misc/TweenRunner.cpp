/*
 * Moves floats from their start to their end values over time. addTween stores a copy of the
 * parameters under a new serial, and step advances each stored tween through its delay and its
 * runs, asking repeatRun whether another run follows. Targets are raw pointers written on later
 * steps, so they must outlive their tween or be removed with it.
 */
#include "Misc/TweenRunner.h"

#include <vector>

namespace tween {

TweenRunner::TweenRunner() : nextSerial(0) {
  for (int kind = 0; kind < EASING_KIND_COUNT; ++kind) easings[kind] = easingOfKind(kind);
}

void TweenRunner::addTween(const TweenParams& params) {
  Entry entry{nextSerial++, params};
  entry.params.elapsed = 0.0f;
  if (entry.params.delay > 0.0f) entry.params.delayDone = false;
  for (TweenProperty& property : entry.params.properties) {
    property.start = property.target ? *property.target : 0.0f;
  }
  tweens.push_back(entry);
}

void TweenRunner::removeTween(const TweenParams& params) {
  for (auto it = tweens.begin(); it != tweens.end(); ++it) {
    const TweenParams& t = it->params;
    if (t.duration != params.duration || t.kind != params.kind || t.mode != params.mode) continue;
    bool same = true;
    for (size_t i = 0; i < t.properties.size() && same; ++i) {
      // Tweens are compared by value, and the start values here are those read from the targets in
      // addTween. Only the first match is removed.
      same = i < params.properties.size() && t.properties[i].end == params.properties[i].end &&
             t.properties[i].start == params.properties[i].start;
    }
    if (same) {
      tweens.erase(it);
      return;
    }
  }
}

void TweenRunner::removeAllTweens() { tweens.clear(); }

std::list<TweenRunner::Entry>::iterator TweenRunner::find(long serial) {
  for (auto it = tweens.begin(); it != tweens.end(); ++it) {
    if (it->serial == serial) return it;
  }
  return tweens.end();
}

bool TweenRunner::repeatRun(TweenParams& t) {
  if (t.forever) {
    t.repeat = 1;
    if (t.reverse) t.reverseCount = 2;
  } else if (t.repeat < 0 && t.reverseCount < 0) {
    return false;  // over; the targets keep their last eased values
  }
  t.elapsed = 0.0f;
  for (TweenProperty& property : t.properties) {
    if (t.reverse) std::swap(property.end, property.start);
    if (property.target) *property.target = property.start;
  }
  // The larger counter goes down first. With repeat 1 and no reverseCount, the first call leaves 0
  // and grants another run, and the second leaves -1 and ends the tween.
  if (t.reverseCount > t.repeat) {
    --t.reverseCount;
  } else {
    --t.repeat;
  }
  return t.repeat >= 0;
}

void TweenRunner::step(float time) {
  // Callbacks may add or remove tweens: walk the tweens there were at the
  // start, each looked up afresh.
  std::vector<long> serials;
  for (const Entry& entry : tweens) serials.push_back(entry.serial);

  for (long serial : serials) {
    auto it = find(serial);
    if (it == tweens.end()) continue;
    if (it->params.onStep) {
      // Called through a copy, because the callback may remove its own tween and so destroy the
      // stored function while it runs.
      std::function<void()> onStep = it->params.onStep;
      onStep();
      it = find(serial);
      if (it == tweens.end()) continue;
    }
    TweenParams& t = it->params;
    t.elapsed += t.countMilliseconds ? time : 1.0f;
    // A delay of 0 still uses up one step when delayDone is false, and time beyond the delay is
    // not carried into the run.
    if (!t.delayDone) {
      if (t.elapsed > t.delay) {
        t.delayDone = true;
        t.elapsed = 0.0f;
      }
      continue;
    }
    // Whole units only: the end value itself is never eased into place.
    float e = static_cast<float>(static_cast<long>(t.elapsed));
    float d = static_cast<float>(static_cast<long>(t.duration));
    // With duration 300, an elapsed time of 299.9 counts as 299 and is eased, while 300.2 counts
    // as 300 and ends the run.
    if (e < d && !t.properties.empty()) {
      Easing* easing = t.kind >= 0 && t.kind < EASING_KIND_COUNT ? easings[t.kind] : easings[0];
      for (TweenProperty& property : t.properties) {
        if (!property.target) continue;
        float c = property.end - property.start;
        switch (t.mode) {
          case EASE_IN: *property.target = easing->easeIn(e, property.start, c, d); break;
          case EASE_OUT: *property.target = easing->easeOut(e, property.start, c, d); break;
          default: *property.target = easing->easeInOut(e, property.start, c, d); break;
        }
      }
      continue;
    }
    if (repeatRun(t)) continue;

    // Copied out because erasing destroys t. The callback comes last, when the list no longer
    // holds this tween, so it can freely add a new one, which first moves in the next step.
    std::function<void()> onComplete = t.onComplete;
    t.onComplete = nullptr;
    t.onStep = nullptr;
    // The tween that has ended is the one removed, even when an older one is equal to it.
    tweens.erase(it);
    if (onComplete) onComplete();
  }
}

}  // namespace tween
