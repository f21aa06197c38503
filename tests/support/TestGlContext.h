#pragma once

#include <cstdint>

struct SDL_Window;

// A real OpenGL ES 1.1 context for tests: a hidden window on SDL's offscreen
// driver (Mesa's llvmpipe), 8 bits per channel so pixel values read exactly.
class TestGlContext {
 public:
  TestGlContext(int width = 64, int height = 64);
  ~TestGlContext();

  bool ok() const { return context != nullptr; }
  int width() const { return w; }
  int height() const { return h; }
  // Sets the projection the game uses: origin top left, y down, pixels.
  void setupPixelProjection();
  // The RGBA of the pixel at (x, y), y counted from the top as the game does.
  uint32_t readPixel(int x, int y) const;

 private:
  SDL_Window* window;
  void* context;
  int w;
  int h;
};
