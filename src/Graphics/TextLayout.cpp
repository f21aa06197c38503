/*
 * Keeps the last size under its writer and text; forget nulls the writer, so the next real one
 * measures again.
 */
#include "Graphics/TextLayout.h"

#include "Graphics/TextWriter.h"

const Vector2D& TextLayout::measure(TextWriter* writer, const std::string& text) {
  if (writer != measuredWith || text != measuredText) {
    size = writer->measureText(text);
    measuredWith = writer;
    measuredText = text;
  }
  return size;
}

void TextLayout::forget() {
  measuredWith = nullptr;
  measuredText.clear();
}
