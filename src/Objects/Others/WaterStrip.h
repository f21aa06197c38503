#pragma once

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class BrushFrame;

// What a creek and a waterfall share: a rectangle of the level (position is
// its top-left corner, anchor (0, 0)) filled with the repeating water picture
// of "image", scrolled by a flow velocity in texture pixels a second, drawn
// as slices in two layers, an opaque one and a half-transparent one moving
// twice as fast. Pure decor: nothing touches it, nothing of it is saved.
class WaterStrip : public GameObject {
 public:
  // centre and size of the level's rectangle, in tiles.
  WaterStrip(const Vector2D& centre, const Vector2D& size, const Vector2D& velocity,
             const PropertyMap& properties);
  ~WaterStrip() override;

  const Vector2D& getVelocity() const { return velocity; }
  const Vector2D& getScrollOffset() const { return scrollOffset; }
  BrushFrame* getBrush() const { return brush; }

  // The next slice length of the schedule both strips grow by (length is
  // the picture's width or height): a sixteenth more while below a quarter,
  // an eighth more while below two thirds; 0 once the slice is as long as it
  // grows, when the strip draws the rest in one.
  static float grownSlice(float current, int length);

 protected:
  // The strip's rectangle on the screen (pixels from the centre of the game
  // area); false when there is nothing to draw.
  bool screenRectangle(LevelContext* level, Vector2D& corner, Vector2D& extent) const;
  // One slice in both layers: the brush at sourceA, opaque, then the second
  // layer's brush at sourceB, at alpha 175.
  void drawSlice(BrushFrame* secondLayer, const Vector2D& at, const Vector2D& extent,
                 const Vector2D& sourceA, const Vector2D& sourceB, const Vector2D& sourceSize);

  BrushFrame* brush;  // owned
  Vector2D velocity;
  Vector2D scrollOffset;  // texture pixels
};
