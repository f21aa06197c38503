#pragma once

#include <string>

#include "GUI/MenuItem.h"

// A value between a minimum and a maximum shown as a filled track with a
// knob. The owning screen sets the value.
class Menu::Slider : public Menu::Item {
 public:
  Slider(const std::string& name, const Vector2D& position, const std::string& trackPicture,
         const Vector2D& trackPosition, const std::string& knobPicture, int minValue, int maxValue);
  ~Slider() override;

  void draw(const Vector2D& menuPosition, const Vector2D& menuScale, bool highlighted,
            TextWriter* font) override;
  // How far the value lies between the bounds, held to 0 to 1; 0 when the bounds are equal.
  float fraction() const;

  Vector2D trackPosition;
  FrameList* trackImage;
  FrameList* knobImage;
  int minValue;
  int maxValue;
  int value;
};
