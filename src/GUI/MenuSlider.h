#pragma once

#include <string>

#include "GUI/MenuItem.h"

// A value between a minimum and a maximum shown as a filled track with a
// knob. The owning screen sets the value; the player drags the knob along
// the track, or steps it with left and right while the slider is selected.
class Menu::Slider : public Menu::Item {
 public:
  Slider(const std::string& name, const Vector2D& position, const std::string& trackPicture,
         const Vector2D& trackPosition, const std::string& knobPicture, int minValue, int maxValue);
  ~Slider() override;

  void draw(const Vector2D& menuPosition, const Vector2D& menuScale, bool highlighted,
            TextWriter* font) override;
  // How far the value lies between the bounds, held to 0 to 1; 0 when the bounds are equal.
  float fraction() const;
  // Puts the value where a point (game-area pixels from the top left) lies
  // along the track, in whole steps within the bounds; true when it changed.
  bool dragTo(const Menu& menu, const Vector2D& point);
  // Moves the value by delta steps within the bounds; true when it changed.
  bool step(int delta);

  Vector2D trackPosition;
  FrameList* trackImage;
  FrameList* knobImage;
  int minValue;
  int maxValue;
  int value;
};
