/*
 * Records each touch list and button change, then decides whether the listener on top of the stack
 * may hear of it. Pushing or removing a listener goes through receiverMayHaveChanged, which marks
 * what is held at that moment; dispatchTouches and setButton consult those marks and clear them as
 * fingers and buttons are let go.
 */
#include "Shell/InputDispatcher.h"

#include <algorithm>

namespace {

bool anyActive(const TouchList& touches) {
  for (const TouchPoint& touch : touches) {
    if (touch.active) return true;
  }
  return false;
}

}  // namespace

InputDispatcher* InputDispatcher::instance() {
  static InputDispatcher* dispatcher = new InputDispatcher();
  return dispatcher;
}

InputDispatcher::InputDispatcher() : enabled(true), receiver(nullptr), touchesWithheld(false) {
  clearButtons();
}

void InputDispatcher::dispatchTouches(const TouchList& list) {
  // Stored before the early returns, so receiverMayHaveChanged knows of fingers that went down
  // while input was disabled.
  touches = list;
  if (!enabled || listeners.empty()) return;
  if (touchesWithheld) {
    if (anyActive(list)) return;
    touchesWithheld = false;
  }
  listeners.back()->touchUpdate(list);
}

void InputDispatcher::setButton(int code, bool pressed) {
  if (code < 0 || code >= BUTTON_COUNT) return;
  ButtonState& state = buttons[code];
  // A repeated report is dropped. Otherwise wasDown would become equal to down, and isPressed
  // would turn false while the button is still held.
  if (state.down == pressed) return;
  state.wasDown = state.down;
  state.down = pressed;
  bool heldBefore = heldForOthers[code];
  // Any change uses up the mark, so it silences one release and the next press and release are
  // passed on normally.
  heldForOthers[code] = false;
  if (!pressed && heldBefore) return;  // pressed while another listener had the input
  if (enabled && !listeners.empty()) listeners.back()->buttonUpdate(code, pressed, state.wasDown);
}

void InputDispatcher::pushListener(InputListener* listener) {
  // A listener may reset itself or others while being told; walk a copy.
  std::vector<InputListener*> current = listeners;
  for (InputListener* registered : current) registered->resetInput();
  listeners.push_back(listener);
  receiverMayHaveChanged();
}

void InputDispatcher::removeListener(InputListener* listener) {
  // Takes out every entry of this listener, should it have been pushed more than once.
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
  receiverMayHaveChanged();
}

void InputDispatcher::receiverMayHaveChanged() {
  InputListener* top = listeners.empty() ? nullptr : listeners.back();
  // Removing a listener from below the top changes nothing for the receiver, so its held buttons
  // and touches must not be withheld.
  if (top == receiver) return;
  receiver = top;
  touchesWithheld = anyActive(touches);
  for (int code = 0; code < BUTTON_COUNT; ++code) heldForOthers[code] = buttons[code].down;
}

void InputDispatcher::setEnabled(bool value) {
  // Buttons pressed while input was off were pressed for nobody: their
  // releases are not passed on either.
  if (value && !enabled) {
    for (int code = 0; code < BUTTON_COUNT; ++code) heldForOthers[code] = buttons[code].down;
  }
  enabled = value;
}

// Listeners are not told. A release that arrives later for a cleared button matches the stored
// state, so setButton ignores it.
void InputDispatcher::clearButtons() {
  for (int code = 0; code < BUTTON_COUNT; ++code) {
    buttons[code].down = false;
    buttons[code].wasDown = false;
    heldForOthers[code] = false;
  }
}

void InputDispatcher::reset() {
  listeners.clear();
  receiver = nullptr;
  touches.clear();
  touchesWithheld = false;
  enabled = true;
  clearButtons();
}

bool InputDispatcher::isDown(int code) const { return button(code).down; }
bool InputDispatcher::wasDown(int code) const { return button(code).wasDown; }

const ButtonState& InputDispatcher::button(int code) const {
  static const ButtonState none = {false, false};
  // An unknown code reads as a button that is up and was up, so it is neither pressed nor
  // released.
  if (code < 0 || code >= BUTTON_COUNT) return none;
  return buttons[code];
}
