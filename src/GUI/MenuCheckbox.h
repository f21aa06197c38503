#pragma once

#include <string>

#include "GUI/MenuItem.h"

// A two-state box: frame 0 unchecked, frame 1 checked. Activation toggles it.
class Menu::Checkbox : public Menu::Item {
 public:
  Checkbox(const std::string& name, const std::string& pictureName, const Vector2D& position);
  ~Checkbox() override;

  void draw(const Vector2D& menuPosition, const Vector2D& menuScale, bool highlighted,
            TextWriter* font) override;

  FrameList* image;
  Vector2D drawPosition;
  bool checked;
};
