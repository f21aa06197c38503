#pragma once

#include <GLES/gl.h>

// One pixel of the current GL frame, y counted from the top as the game does.
struct Rgb {
  int r, g, b;
};

inline Rgb readFramePixel(int x, int yFromTop, int frameHeight) {
  unsigned char rgba[4] = {0, 0, 0, 0};
  glReadPixels(x, frameHeight - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return Rgb{rgba[0], rgba[1], rgba[2]};
}
