#pragma once

#include <string>

#include "GUI/MenuItem.h"

// A push button: a picture (normal frame, or the pressed frame while pressed
// or highlighted; -1 shows nothing) and an optional label under it.
class Menu::Button : public Menu::Item {
 public:
  Button(const std::string& name, const std::string& pictureName, int normalFrame, int pressedFrame,
         const Vector2D& position, const std::string& text);
  ~Button() override;

  void draw(const Vector2D& menuPosition, const Vector2D& menuScale, bool highlighted,
            TextWriter* font) override;
  Vector2D getSize() const;
  void setPosition(const Vector2D& value) { position = value; }

  FrameList* image;
  int normalFrame;
  int pressedFrame;
  float extraValue;  // the optional eighth field of the menu line; -1 without it
  std::string text;
};
