/*
 * Multiplies packed colours channel by channel and keeps one global tint for the drawing code to
 * read.
 */
#include "Graphics/Color.h"

namespace {

Color globalTint = COLOR_WHITE;

int multiplyChannel(int a, int b) {
  float fa = static_cast<float>(a) / 255.0f;
  float fb = static_cast<float>(b) / 255.0f;
  // Two channels of 128 give 64.25, cut to 64.
  return static_cast<int>(fa * fb * 255.0f);
}

}  // namespace

Color multiplyColors(Color a, Color b) {
  return makeColor(multiplyChannel(colorRed(a), colorRed(b)),
                   multiplyChannel(colorGreen(a), colorGreen(b)),
                   multiplyChannel(colorBlue(a), colorBlue(b)),
                   multiplyChannel(colorAlpha(a), colorAlpha(b)));
}

Color getGlobalTint() { return globalTint; }
void setGlobalTint(Color tint) { globalTint = tint; }
// Tints accumulate and can't be divided out again; to undo one, save the old tint and set it back.
void multiplyGlobalTint(Color color) { globalTint = multiplyColors(globalTint, color); }
