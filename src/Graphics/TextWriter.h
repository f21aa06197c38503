#pragma once

#include <string>

#include "Graphics/Color.h"
#include "Misc/Vector2D.h"

class BMFont;

// Draws text with one bitmap font it owns: positions relative to the centre
// of the game area (as it was when the writer was made), colours times the
// global tint. Between the batch's begin and end.
class TextWriter {
 public:
  explicit TextWriter(const std::string& fontName);
  ~TextWriter();

  // One line with its top-left corner at the position.
  void drawText(const Vector2D& position, const std::string& text, Color color);
  // One line placed at position - measured size x alignment: (0, 0) top
  // left, (0.5, 0.5) centred, (1, 1) bottom right.
  void drawTextAligned(const Vector2D& position, const std::string& text, Color color,
                       const Vector2D& alignment);
  // The same with the text's size already measured (see TextLayout).
  void drawTextAligned(const Vector2D& position, const std::string& text, Color color,
                       const Vector2D& alignment, const Vector2D& measured);
  // Several lines, scaled, aligned by the one-line unscaled size.
  void drawTextInBox(const Vector2D& position, const std::string& text, Color color,
                     const Vector2D& alignment, const Vector2D& scale);
  Vector2D measureText(const std::string& text);
  BMFont* getFont() const { return font; }

 private:
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  BMFont* font;
  Vector2D offset;
};
