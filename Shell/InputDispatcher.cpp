#include "Shell/InputDispatcher.h"

#include <algorithm>

InputDispatcher* InputDispatcher::instance() {
  static InputDispatcher* dispatcher = new InputDispatcher();
  return dispatcher;
}

InputDispatcher::InputDispatcher() : enabled(true) { clearButtons(); }

void InputDispatcher::dispatchTouches(const TouchList& touches) {
  if (!enabled || listeners.empty()) return;
  listeners.back()->touchUpdate(touches);
}

void InputDispatcher::setButton(int code, bool pressed) {
  if (code < 0 || code >= BUTTON_COUNT) return;
  ButtonState& state = buttons[code];
  if (state.down == pressed) return;
  state.wasDown = state.down;
  state.down = pressed;
  if (enabled && !listeners.empty()) listeners.back()->buttonUpdate(code, pressed, state.wasDown);
}

void InputDispatcher::pushListener(InputListener* listener) {
  // A listener may reset itself or others while being told; walk a copy.
  std::vector<InputListener*> current = listeners;
  for (InputListener* registered : current) registered->resetInput();
  listeners.push_back(listener);
}

void InputDispatcher::removeListener(InputListener* listener) {
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void InputDispatcher::setEnabled(bool value) { enabled = value; }

void InputDispatcher::clearButtons() {
  for (ButtonState& state : buttons) {
    state.down = false;
    state.wasDown = false;
  }
}

bool InputDispatcher::isDown(int code) const { return button(code).down; }
bool InputDispatcher::wasDown(int code) const { return button(code).wasDown; }

const ButtonState& InputDispatcher::button(int code) const {
  static const ButtonState none = {false, false};
  if (code < 0 || code >= BUTTON_COUNT) return none;
  return buttons[code];
}
