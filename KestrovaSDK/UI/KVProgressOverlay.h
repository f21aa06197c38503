#pragma once

#include <string>

namespace kv {

// The progress overlay of a screen: while it shows, the screen is dimmed and every
// touch on it is refused, until it is dismissed.
struct KVProgressOverlay {
  enum class Mask { Dim, RadialGradient };

  bool shown = false;
  std::string status;
  Mask mask = Mask::Dim;

  void show(const std::string& text = "", Mask how = Mask::Dim) {
    shown = true;
    status = text;
    mask = how;
  }
  void dismiss() {
    shown = false;
    status.clear();
  }
};

}  // namespace kv
