/*
 * Breaks text into lines with ImGui's font metrics, looks for a size at which they fit, and draws
 * them. The font size doubles as the line height, so n lines take n times the size. fittingSize
 * calls wrap for each size it tries, so its line count matches a later wrap at that size and
 * width.
 */
#include "Renderer/KVTextLayout.h"

#include <imgui.h>

#include "UI/KVControl.h"

namespace kv {

namespace {
// True for the second and later bytes of a UTF-8 character: in C3 A9 (é) only A9 matches, so é
// counts once.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

// Empty text gives one empty line, and "a\n" gives "a" and an empty line.
std::vector<std::string> KVTextLayout::wrap(ImFont* font, float size, const std::string& text, float width) {
  std::vector<std::string> lines;
  const float scale = size / font->FontSize;
  size_t start = 0;
  while (start <= text.size()) {
    size_t feed = text.find('\n', start);
    if (feed == std::string::npos) feed = text.size();
    const char* s = text.data() + start;
    const char* end = text.data() + feed;
    if (s == end) lines.emplace_back();
    while (s < end) {
      const char* e = font->CalcWordWrapPositionA(scale, s, end, width);
      if (e <= s) {
        // A word longer than the line: at least one character.
        e = s + 1;
        while (e < end && continuation(*e)) ++e;
      }
      const char* last = e;
      while (last > s && last[-1] == ' ') --last;
      lines.emplace_back(s, last);
      s = e;
      while (s < end && *s == ' ') ++s;
    }
    start = feed + 1;
  }
  return lines;
}

float KVTextLayout::width(ImFont* font, float size, const std::string& line) {
  return font->CalcTextSizeA(size, FLT_MAX, 0, line.c_str()).x;
}

float KVTextLayout::fittingSize(ImFont* font, float size, const std::string& text, float width, float height,
                                int maxLines, float smallest) {
  // From 14 down to 12 it tries 14, 13.5, 13 and 12.5, then returns 12 untested, so the text may
  // still overflow.
  for (; size > smallest; size -= 0.5f) {
    std::vector<std::string> lines = wrap(font, size, text, width);
    bool fitsLines = maxLines <= 0 || lines.size() <= static_cast<size_t>(maxLines);
    if (fitsLines && static_cast<float>(lines.size()) * size <= height) return size;
  }
  return smallest;
}

void KVTextLayout::draw(ImDrawList* list, ImFont* font, float size, const std::vector<std::string>& lines,
                        KVTextAlign align, float x, float y, float w, float h, unsigned int colour) {
  const float lineHeight = size;
  // Two lines of size 20 in a height of 60 start 10 below y; a block taller than the box sticks
  // out equally above and below.
  float ty = y + (h - lineHeight * static_cast<float>(lines.size())) / 2;
  for (const std::string& line : lines) {
    float lw = width(font, size, line);
    float tx = x;
    if (align == KVTextAlign::Centre) tx = x + (w - lw) / 2;
    if (align == KVTextAlign::Right) tx = x + w - lw;
    if (!line.empty()) list->AddText(font, size, ImVec2(tx, ty), colour, line.c_str());
    ty += lineHeight;
  }
}

size_t KVTextLayout::characters(const std::string& text) {
  size_t n = 0;
  for (char c : text)
    if (!continuation(c)) ++n;
  return n;
}

}  // namespace kv
