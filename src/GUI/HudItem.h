#pragma once

#include <string>

#include "Misc/Vector2D.h"

class FrameList;

// One line of a HUD item file: a picture (or none) placed at an offset from
// one of the HUD's anchor points. Value 1 makes it a panel picture drawn
// every frame; otherwise it lends its place and picture to a named element.
struct HudItem {
  HudItem(FrameList* image, const Vector2D& position, const std::string& anchor, int value)
      : image(image), position(position), anchor(anchor), value(value) {}
  ~HudItem();
  HudItem(const HudItem&) = delete;
  HudItem& operator=(const HudItem&) = delete;

  FrameList* image;  // owned; may be null
  Vector2D position;
  std::string anchor;
  int value;
};

// One palm or key of the HUD.
struct HudMarker {
  std::string name;
  bool collected;
};
