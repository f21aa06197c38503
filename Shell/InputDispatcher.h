#pragma once

#include <vector>

#include "Shell/InputListener.h"

// Button codes of the dispatcher.
enum InputButton {
  BUTTON_UP = 0,
  BUTTON_DOWN = 1,
  BUTTON_LEFT = 2,
  BUTTON_RIGHT = 3,
  BUTTON_A = 4,
  BUTTON_B = 5,
  BUTTON_X = 6,
  BUTTON_Y = 7,
  BUTTON_PAUSE = 8,
  BUTTON_RIGHT_SHOULDER = 9,
  BUTTON_STICK = 10,
  BUTTON_NONE = 11,
  BUTTON_COUNT = 12,
};

struct ButtonState {
  bool down;
  bool wasDown;  // the state before the last change
};

// Keeps the state of every button and hands touches and button changes to
// the most recently registered listener. A listener hears only what began
// while it had the input: when the receiver changes (a listener registered
// or removed), the release of a button held at that moment is not passed on,
// and touches already down are withheld until every finger has lifted (the
// update in which the last one lifts is passed on). While it is disabled it
// records the buttons and passes nothing on; a button pressed in that time
// has its release withheld too.
class InputDispatcher {
 public:
  static InputDispatcher* instance();

  void dispatchTouches(const TouchList& touches);
  void setButton(int code, bool pressed);
  void pushListener(InputListener* listener);
  void removeListener(InputListener* listener);
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled; }
  void clearButtons();
  // Back to the state at start: no listeners, no touches, every button up, enabled.
  void reset();

  bool isDown(int code) const;
  bool wasDown(int code) const;
  // The pollers' tests. Both hold until the button changes again: pressed
  // from the press to the release, released from the release to the next press.
  bool isPressed(int code) const { return isDown(code) && !wasDown(code); }
  bool isReleased(int code) const { return !isDown(code) && wasDown(code); }
  const ButtonState& button(int code) const;
  const std::vector<InputListener*>& getListeners() const { return listeners; }
  // The touches of the last dispatch, whoever received them.
  const TouchList& getTouches() const { return touches; }

 private:
  InputDispatcher();
  // The top of the listener stack may have changed: what is held now
  // belongs to the one that had the input before.
  void receiverMayHaveChanged();

  std::vector<InputListener*> listeners;
  bool enabled;
  ButtonState buttons[BUTTON_COUNT];
  TouchList touches;
  InputListener* receiver;
  bool touchesWithheld;
  bool heldForOthers[BUTTON_COUNT];
};
