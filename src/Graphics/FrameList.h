#pragma once

#include <cstdint>
#include <string>

#include "Graphics/Color.h"
#include "Misc/IntRect.h"
#include "Misc/Vector2D.h"

class Texture2D;

// A sprite sheet: one texture divided into a grid of equal frames, numbered
// row by row from the top left, with an anchor that says which point of a
// frame lands on the drawing position. It comes from a whole picture and its
// ".dim" description, or from one named region of an atlas picture and its
// ".info" description. Positions are relative to the centre of the game
// area; draws go through the batch, under the global tint.
class FrameList {
 public:
  FrameList(const std::string& pictureName, bool keepAlphaMask);
  FrameList(const std::string& frameName, const std::string& atlasName, bool keepAlphaMask);
  ~FrameList();

  int getFrameWidth() const { return frameWidth; }
  int getFrameHeight() const { return frameHeight; }
  Vector2D getFrameSize() const;
  int getFrameCount() const { return columns * rows; }
  int getColumns() const { return columns; }
  int getRows() const { return rows; }
  Vector2D getAnchor() const { return anchor; }
  void setAnchor(const Vector2D& value) { anchor = value; }
  Vector2D getRegionOrigin() const { return regionOrigin; }
  Texture2D* getTexture() const { return texture; }

  // The frame at scale times its size, opaque white.
  void drawFrame(const Vector2D& position, int frame, const Vector2D& scale);
  // The frame at a size in screen pixels; a negative side mirrors it about the anchor.
  void drawSized(const Vector2D& position, const Vector2D& size, float angle, int frame,
                 Color color);
  void drawTransformed(const Vector2D& position, int frame, float angle, Color color,
                       const Vector2D& scale);
  // The part source of the frame (relative to the frame's top left), scaled
  // by size / frame size about the anchor. Nothing when it lies off screen.
  void drawRegion(const Vector2D& position, const Vector2D& size, const IntRect& source,
                  float angle, int frame, Color color);

  // The alpha (0 to 255) of one pixel of a frame; 0 without an alpha mask
  // and outside the frame. A negative x or y counts from the far edge.
  int getAlpha(int x, int y, int frame) const;

 private:
  FrameList(const FrameList&) = delete;
  FrameList& operator=(const FrameList&) = delete;
  // Gets the picture's texture from the cache (made with linear filtering or
  // nearest sampling), retains it and takes its mask.
  void attachTexture(const std::string& pictureName, bool keepAlphaMask, bool linear);

  Texture2D* texture;
  int frameWidth;
  int frameHeight;
  Vector2D anchor;
  const uint8_t* alphaMask;
  Vector2D regionOrigin;
  int columns;
  int rows;
};
