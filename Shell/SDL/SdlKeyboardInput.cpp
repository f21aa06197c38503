/*
 * Translates SDL key events into the dispatcher's button codes and delivers them the way the
 * controller's buttons are delivered. No state is kept here between events.
 */
#include "Shell/SDL/SdlKeyboardInput.h"

#include "Shell/InputDispatcher.h"
#include "Shell/SDL/ButtonDelivery.h"
#include "Shell/SDL/ControllerKind.h"

int SdlKeyboardInput::codeOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: case SDLK_w: return BUTTON_UP;
    case SDLK_DOWN: case SDLK_s: return BUTTON_DOWN;
    case SDLK_LEFT: case SDLK_a: return BUTTON_LEFT;
    case SDLK_RIGHT: case SDLK_d: return BUTTON_RIGHT;
    case SDLK_z: case SDLK_k: case SDLK_SPACE: return BUTTON_A;
    case SDLK_x: case SDLK_j: return BUTTON_B;
    case SDLK_c: case SDLK_l: return BUTTON_X;
    case SDLK_v: case SDLK_LSHIFT: return BUTTON_Y;
    case SDLK_ESCAPE: case SDLK_p: return BUTTON_PAUSE;
    case SDLK_TAB: return BUTTON_RIGHT_SHOULDER;
    default: return -1;
  }
}

bool SdlKeyboardInput::handleEvent(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  int code = codeOf(event.key.keysym.sym);
  // A key without a code is left unclaimed, so the caller can still use it.
  if (code < 0) return false;
  // Auto-repeat of a held game key is swallowed: claimed, but not delivered as another press.
  if (event.key.repeat) return true;
  // The kind is set before the button goes out; a key going up leaves it as it is.
  if (event.type == SDL_KEYDOWN) ControllerKind::use(ControllerKind::KEYBOARD);
  deliverButton(code, event.type == SDL_KEYDOWN);
  return true;
}
