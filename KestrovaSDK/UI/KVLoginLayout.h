#pragma once

#include <map>
#include <string>

#include "UI/KVGeometry.h"

namespace kv {

// The frames of the login screen's controls for a page of width W and height H,
// in the login form or the sign-up form. x0 is 0.05 W and w0 is 0.9 W; neighbouring
// fields and buttons overlap by one point so that they share their border line.
struct KVLoginLayout {
  static std::map<std::string, KVRect> calculatePositions(float width, float height, bool loginForm);
};

}  // namespace kv
