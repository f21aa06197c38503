#pragma once

#include <SDL.h>

#include <functional>

// What the game's window does at the least, for the floors the game's launch
// and memory are measured against (benchmarks/launch-memory.py): an SDL2
// window of the game's size with its OpenGL ES 1.1 context (RGB565, no depth
// buffer, no multisampling), one 1024 x 1024 picture uploaded, and 18 batches
// of 50 textured quads drawn a frame at 60 frames a second.
class MinimalWindow {
 public:
  MinimalWindow() = default;
  ~MinimalWindow();
  MinimalWindow(const MinimalWindow&) = delete;
  MinimalWindow& operator=(const MinimalWindow&) = delete;

  // The window, its context and the picture; false when any cannot be made.
  bool open();
  // Draws frames until the window is closed or frameLimit frames are shown
  // (0: no limit), calling everyFrame before each frame's drawing. With
  // QUARVL_MARK_FIRST_FRAME set, the moment the first frame is shown is
  // written to standard error as the game writes it.
  void run(int frameLimit, const std::function<void()>& everyFrame);

  // The frame limit of "--frames N" (default 600).
  static int frameLimit(int argc, char** argv);

 private:
  void drawFrame(int frame);

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  unsigned int texture = 0;
};
