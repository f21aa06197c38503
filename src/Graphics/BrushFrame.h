#pragma once

#include <string>

#include "Graphics/Color.h"
#include "Misc/Vector2D.h"

class Texture2D;

// A whole picture drawn as one rectangle whose texture repeats, so that a
// source rectangle beyond the picture tiles it and moving the source scrolls
// it. Positions are the top-left corner, relative to the game area's centre.
class BrushFrame {
 public:
  explicit BrushFrame(const std::string& pictureName);
  virtual ~BrushFrame();

  int getWidth() const;
  int getHeight() const;
  void draw(const Vector2D& position, const Vector2D& size, const Vector2D& sourcePosition,
            const Vector2D& sourceSize, Color color);

 private:
  BrushFrame(const BrushFrame&) = delete;
  BrushFrame& operator=(const BrushFrame&) = delete;

  Texture2D* texture;
};
