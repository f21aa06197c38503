#pragma once

#include <string>

#include "Misc/Vector2D.h"

class TextWriter;

// One line of text and its size in a writer's font, measured again only when
// the text or the writer changes: what is drawn every frame is measured once.
// Forget it when the writer is deleted (another may be made at its address).
class TextLayout {
 public:
  const Vector2D& measure(TextWriter* writer, const std::string& text);
  void forget();

 private:
  TextWriter* measuredWith = nullptr;
  std::string measuredText;
  Vector2D size;
};
