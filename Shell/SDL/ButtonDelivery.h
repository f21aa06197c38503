#pragma once

#include "Shell/InputDispatcher.h"

// A button change from a controller or the keyboard into the dispatcher.
// Pause is a press and a release at once, as on the phone's controllers;
// its own release means nothing.
inline void deliverButton(int code, bool pressed) {
  InputDispatcher* input = InputDispatcher::instance();
  if (code == BUTTON_PAUSE) {
    if (pressed) {
      input->setButton(BUTTON_PAUSE, true);
      input->setButton(BUTTON_PAUSE, false);
    }
    return;
  }
  input->setButton(code, pressed);
}
