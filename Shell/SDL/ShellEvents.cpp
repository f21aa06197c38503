#include "Shell/SDL/ShellEvents.h"

#include <SDL.h>

#include "Shell/AppLifecycle.h"
#include "Shell/ShellServices.h"

int ShellEvents::connectedControllers() {
  int count = 0;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) ++count;
  }
  return count;
}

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
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      // Every connect or disconnect counts the controllers again from scratch.
      ShellServices::instance()->controllersChanged(connectedControllers());
      break;
    default:
      break;
  }
}
