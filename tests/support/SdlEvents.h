#pragma once

#include <SDL.h>

// Input events put into SDL's queue, as the player's keyboard and mouse
// would; the frame loop (or a message box's) takes them from there.
inline void pushKey(SDL_Keycode key, bool down) {
  SDL_Event event;
  SDL_zero(event);
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

// The left mouse button at a point of the window.
inline void pushClick(int x, int y, bool down) {
  SDL_Event event;
  SDL_zero(event);
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}
