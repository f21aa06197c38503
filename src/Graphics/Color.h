#pragma once

#include <cstdint>

// Packed RGBA: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31, so the
// bytes run R, G, B, A in memory as GL takes them. 0xFFFFFFFF is opaque white.
typedef uint32_t Color;

const Color COLOR_WHITE = 0xFFFFFFFFu;
const Color COLOR_BLACK = 0xFF000000u;

inline Color makeColor(int r, int g, int b, int a) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)) |
         (static_cast<Color>(a & 0xFF) << 24);
}
inline int colorRed(Color c) { return static_cast<int>(c & 0xFF); }
inline int colorGreen(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int colorBlue(Color c) { return static_cast<int>((c >> 16) & 0xFF); }
inline int colorAlpha(Color c) { return static_cast<int>((c >> 24) & 0xFF); }

// Channel by channel: int(a / 255 * b / 255 * 255) in single precision, truncated.
Color multiplyColors(Color a, Color b);

// The process-wide tint multiplied into every sprite, tile and text draw.
Color getGlobalTint();
void setGlobalTint(Color tint);
void multiplyGlobalTint(Color color);
