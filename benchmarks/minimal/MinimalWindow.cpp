/*
 * Opens an SDL window with an OpenGL ES 1.1 context and draws a fixed load of textured, blended
 * quads in it at about 60 frames a second. open() has to succeed before run(), since it makes the
 * texture and sets the GL state that drawFrame() relies on and does not set again. run() then
 * polls events, calls the caller's hook, draws, swaps and sleeps for the rest of each frame. The
 * destructor releases whatever open() got as far as making.
 */
#include "MinimalWindow.h"

#include <GLES/gl.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

const int WIDTH = 960;
const int HEIGHT = 640;
// 18 draw calls of 50 quads make 900 quads, or 5400 vertices, a frame.
const int BATCHES = 18;
const int QUADS = 50;

// Interleaved for the GL pointers in drawFrame, which take their offsets and stride from this
// struct; a changed field type needs the matching GL type there.
struct Vertex {
  int16_t x, y;
  uint8_t color[4];
  float s, t;
};

// Prints only when the environment variable is set. The monotonic clock is shared by the whole
// system, so another process can set this time against its own reading.
void markFirstFrame() {
  if (!std::getenv("QUARVL_MARK_FIRST_FRAME")) return;
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "first frame shown at %lld ns\n",
               static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

}  // namespace

// The last --frames wins, and one without a value after it is ignored. Text that is not a number
// gives 0, which run() takes as no limit.
int MinimalWindow::frameLimit(int argc, char** argv) {
  int limit = 600;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0) limit = std::atoi(argv[i + 1]);
  }
  return limit;
}

bool MinimalWindow::open() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window = SDL_CreateWindow("Quarvl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return false;
  context = SDL_GL_CreateContext(window);
  if (!context) return false;
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(1);

  // One picture of 1024 x 1024 RGBA pixels.
  std::vector<uint8_t> pixels(1024 * 1024 * 4);
  // A row is 4096 bytes, so the second term shifts the pattern by one on each row: byte 0 is 0 and
  // byte 4096 is 1. Alpha varies too, which gives the blending real work.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 4096);
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter needs mipmaps; with level 0 alone the texture would be incomplete
  // and not be drawn.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1024, 1024, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

  glViewport(0, 0, WIDTH, HEIGHT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Puts the origin at the top left with y downwards, one unit to a pixel of the viewport.
  glOrthof(0, static_cast<GLfloat>(WIDTH), static_cast<GLfloat>(HEIGHT), 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  return true;
}

MinimalWindow::~MinimalWindow() {
  // The texture goes first, while its context still exists, and the context before its window.
  if (texture) glDeleteTextures(1, &texture);
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

void MinimalWindow::drawFrame(int frame) {
  // One buffer serves every batch: glDrawArrays has read the client arrays by the time it returns,
  // so the next batch may overwrite them.
  static std::vector<Vertex> vertices(static_cast<size_t>(QUADS) * 6);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  for (int b = 0; b < BATCHES; ++b) {
    for (int q = 0; q < QUADS; ++q) {
      // Moves one pixel right a frame. The wrap at 896 keeps the 64 pixel quad inside the window:
      // q 49, b 17 at frame 0 gives 1832, so x is 40.
      int16_t x = static_cast<int16_t>((q * 19 + b * 53 + frame) % (WIDTH - 64));
      int16_t y = static_cast<int16_t>((q * 11 + b * 37) % (HEIGHT - 64));
      // Picks one of 16 x 16 tiles; 0.0625 of 1024 texels is 64, so a texel covers one pixel.
      float s = static_cast<float>((q + b) % 16) / 16.0f;
      float t = static_cast<float>(b % 16) / 16.0f;
      const Vertex corners[4] = {{x, y, {255, 255, 255, 255}, s, t},
                                 {static_cast<int16_t>(x + 64), y, {255, 255, 255, 255}, s + 0.0625f, t},
                                 {x, static_cast<int16_t>(y + 64), {255, 255, 255, 255}, s, t + 0.0625f},
                                 {static_cast<int16_t>(x + 64), static_cast<int16_t>(y + 64),
                                  {255, 255, 255, 255}, s + 0.0625f, t + 0.0625f}};
      // The two triangles share the diagonal 3-0 and wind in opposite directions, so turning on
      // face culling would lose half of each quad.
      const int order[6] = {2, 3, 0, 3, 0, 1};
      for (int k = 0; k < 6; ++k) vertices[static_cast<size_t>(q * 6 + k)] = corners[order[k]];
    }
    const char* base = reinterpret_cast<const char*>(vertices.data());
    glVertexPointer(2, GL_SHORT, sizeof(Vertex), base + offsetof(Vertex, x));
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), base + offsetof(Vertex, color));
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, s));
    glDrawArrays(GL_TRIANGLES, 0, QUADS * 6);
  }
}

void MinimalWindow::run(int frameLimit, const std::function<void()>& everyFrame) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  bool quit = false;
  // A quit event ends the loop only after its own frame has been drawn and shown.
  for (int frame = 0; !quit && (frameLimit <= 0 || frame < frameLimit); ++frame) {
    Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) quit = true;
    }
    if (everyFrame) everyFrame();
    drawFrame(frame);
    SDL_GL_SwapWindow(window);
    if (frame == 0) markFirstFrame();
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
    double left = 1.0 / 60.0 - spent;
    // The delay is cut to whole milliseconds: 5 ms spent leaves 11.67, so it sleeps 11. The time
    // spent includes any wait for the display in the swap.
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
}
