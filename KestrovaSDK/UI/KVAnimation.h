#pragma once

#include <string>
#include <vector>

#include "Model/KVUtilities.h"

namespace kv {

// The animations of the client's screens as they run: the shared descriptors
// with the control they move and the moment (on the screen's animation clock)
// they began. A renderer plays them; tests read them.

// A control's fade from alpha 0 back to its own alpha, and its bounce.
struct KVFadeBounceRun {
  std::string control;
  KVFadeBounce spec;
  double start = 0;

  // Progress of the fade (0 to 1) and the scale at `now`.
  float fade(double now) const;
  float scale(double now) const;
};

// The view's shake.
struct KVShakeRun {
  KVShakeAnimation spec;
  double start = 0;

  double totalTime() const { return spec.duration * spec.repeatCount * (spec.autoreverses ? 2 : 1); }
  // The view's offset along x at `now`.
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

}  // namespace kv
