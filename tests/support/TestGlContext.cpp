/*
 * Opens a hidden window with an OpenGL ES context and reads single pixels back from it. The
 * constructor stops at the first step that fails and leaves the later pointers null, which ok()
 * reports and the destructor checks. Projection and pixel reads act on whichever context is
 * current.
 */
#include "support/TestGlContext.h"

#include <GLES/gl.h>
#include <SDL.h>

TestGlContext::TestGlContext(int width, int height)
    : window(nullptr), context(nullptr), w(width), h(height) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  // SDL applies these attributes to windows and contexts created afterwards, so they come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return;
  context = SDL_GL_CreateContext(window);
  if (context) SDL_GL_MakeCurrent(window, context);
}

TestGlContext::~TestGlContext() {
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
}

void TestGlContext::setupPixelProjection() {
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrthof(0.0f, static_cast<float>(w), static_cast<float>(h), 0.0f, -10.0f, 10.0f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

uint32_t TestGlContext::readPixel(int x, int y) const {
  unsigned char rgba[4] = {0, 0, 0, 0};
  // GL counts rows from the bottom: with h = 64, y = 0 reads row 63.
  glReadPixels(x, h - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Red lands in the lowest byte: opaque red reads as 0xFF0000FF.
  return static_cast<uint32_t>(rgba[0]) | (static_cast<uint32_t>(rgba[1]) << 8) |
         (static_cast<uint32_t>(rgba[2]) << 16) | (static_cast<uint32_t>(rgba[3]) << 24);
}
