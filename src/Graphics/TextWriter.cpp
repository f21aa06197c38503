/*
 * Draws and measures text with one BMFont that the writer owns. Positions count from the screen's
 * centre: each draw call adds the stored half-size offset once and multiplies the colour by the
 * global tint.
 */
#include "Graphics/TextWriter.h"

#include "GUI/BMFont.h"
#include "Misc/Assert.h"
#include "Shell/ScreenManager.h"

TextWriter::TextWriter(const std::string& fontName) : font(new BMFont()) {
  bool res = font->loadFont(fontName);
  QUARVL_ASSERT(res);
  // Read once, so a rectangle that changes later does not move this writer's text.
  const IntRect& area = ScreenManager::instance()->rectangle;
  offset = Vector2D(static_cast<float>(area.width) * 0.5f, static_cast<float>(area.height) * 0.5f);
}

TextWriter::~TextWriter() { delete font; }

void TextWriter::drawText(const Vector2D& position, const std::string& text, Color color) {
  font->renderText(text, position + offset, multiplyColors(color, getGlobalTint()));
}

void TextWriter::drawTextAligned(const Vector2D& position, const std::string& text, Color color,
                                 const Vector2D& alignment) {
  drawText(position - font->measureText(text) * alignment, text, color);
}

// Saves a measurement; measured must be this text's size in this font.
void TextWriter::drawTextAligned(const Vector2D& position, const std::string& text, Color color,
                                 const Vector2D& alignment, const Vector2D& measured) {
  drawText(position - measured * alignment, text, color);
}

// Bypasses drawText, so offset and tint are applied here. The size used for alignment is not
// multiplied by scale.
void TextWriter::drawTextInBox(const Vector2D& position, const std::string& text, Color color,
                               const Vector2D& alignment, const Vector2D& scale) {
  Vector2D at = position - font->measureText(text) * alignment + offset;
  font->renderTextWrapped(text, at, scale, multiplyColors(color, getGlobalTint()));
}

Vector2D TextWriter::measureText(const std::string& text) { return font->measureText(text); }
