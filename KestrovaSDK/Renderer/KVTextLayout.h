#pragma once

#include <string>
#include <vector>

struct ImFont;
struct ImDrawList;

namespace kv {

enum class KVTextAlign;

// Text laid out in lines for the renderer: wrapped at spaces to a width (line
// feeds start new lines), shrunk to fit where a control asks, and each line
// drawn aligned by itself.
class KVTextLayout {
 public:
  // The lines of a text wrapped to a width at a font size.
  static std::vector<std::string> wrap(ImFont* font, float size, const std::string& text, float width);
  // The width of one line.
  static float width(ImFont* font, float size, const std::string& line);
  // The size at which a text fits `maxLines` lines (0: any number) and the
  // height, no smaller than `smallest`.
  static float fittingSize(ImFont* font, float size, const std::string& text, float width, float height,
                           int maxLines, float smallest);
  // Draws lines one under the other, each aligned in the box, the block
  // centred vertically in it.
  static void draw(ImDrawList* list, ImFont* font, float size, const std::vector<std::string>& lines,
                   KVTextAlign align, float x, float y, float w, float h, unsigned int colour);
  // The number of characters (code points) of UTF-8 text.
  static size_t characters(const std::string& text);
};

}  // namespace kv
