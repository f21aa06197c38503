#pragma once

#include "Shell/Game.h"

// The kinds of controller the game tells apart by its controller type: the
// touch screen (and the mouse as one finger), a game controller, and the
// keyboard, which the game treats as a controller of its own (menus show
// their selection, the tips and the control help name keys, the on-screen
// pad is not drawn). The last input used decides.
namespace ControllerKind {

const int TOUCH = 0;
const int HARDWARE_PAD = 12;
const int KEYBOARD = 20;

// Makes the game a game of this kind, with the log line, unless it is one already.
inline void use(int kind) {
  Game* game = Game::instance();
  if (game->controllerType != kind) game->setControllerType(kind);
}

}  // namespace ControllerKind
