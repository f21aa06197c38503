/*
 * Sorts SDL's window events into calls on the application's lifecycle and ignores the other
 * events. It keeps no state, so a repeated event gives a repeated call.
 */
#include "Shell/SDL/ShellEvents.h"

#include <SDL.h>

#include "Shell/AppLifecycle.h"

void ShellEvents::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          lifecycle.windowFocusLost();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          lifecycle.windowFocusGained();
          break;
        // A hidden window counts as minimised, and a shown one as restored.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          lifecycle.windowMinimized();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          lifecycle.windowRestored();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}
