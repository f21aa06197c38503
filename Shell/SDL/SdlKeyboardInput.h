#pragma once

#include <SDL.h>

// The keyboard in place of a game controller, so that the game can be
// played on a desktop without one: the arrow keys (or W, A, S, D) give the
// directions 0 to 3, Z, K or the space bar A (jump), X or J B (sword and
// dash), C or L X (act, talk), V or the left shift Y (switch heroes), Escape
// or P presses and releases pause (8) at once, Tab gives the right shoulder
// (9, the level shop). Held keys do not repeat. A game key going down makes
// the game a keyboard game (controller type 20).
class SdlKeyboardInput {
 public:
  // True when the event was a key of the game's; it has been acted on then.
  static bool handleEvent(const SDL_Event& event);
  // The dispatcher code of a key; -1 for keys the game ignores.
  static int codeOf(SDL_Keycode key);
};
