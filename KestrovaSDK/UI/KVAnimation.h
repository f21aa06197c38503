#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv {

// The animations of the client's screens, as descriptors with their timings. The
// view-model keeps them with the moment (on its animation clock) they began; a
// renderer plays them, tests read them.

// A control fades from alpha 0 back to its own alpha over `duration` seconds after
// `delay`, while its scale runs through `scales` over `scaleDuration`.
struct KVFadeBounce {
  std::string control;
  float delay = 0;
  float duration = 0;
  std::vector<float> scales{0.5f, 1.2f, 0.9f, 1.0f};
  float scaleDuration = 0.6f;
  double start = 0;

  // Progress of the fade (0 to 1) and the scale at `now`.
  float fade(double now) const;
  float scale(double now) const;
};

// The whole view moves by -dx and +dx along x, auto-reversing, `repeat` times, each
// pass taking `duration` seconds.
struct KVShake {
  float dx = 5;
  float duration = 0.07f;
  int repeat = 2;
  bool autoreverse = true;
  double start = 0;

  float totalTime() const { return duration * repeat * (autoreverse ? 2 : 1); }
  float offset(double now) const;
};

// The slideshow of a picture view: its pictures panned and zoomed slowly, each
// shown for `transition` seconds.
struct KVPanZoom {
  std::vector<std::string> images;
  float transition = 10;
  bool loop = true;
  bool landscape = true;
  double start = 0;
  bool running = false;

  // Zoom (1 to 1.2) and pan (-1 to 1 of the spare room along x) at `now`.
  float zoom(double now) const;
  float pan(double now) const;
};

// a + (b - a) * r with r a random 31-bit number over 2^31, so a <= result < b.
float randomFloatBetween(float a, float b, const std::function<uint32_t()>& random);

}  // namespace kv
