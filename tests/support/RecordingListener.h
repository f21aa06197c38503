#pragma once

#include <string>
#include <vector>

#include "Shell/InputDispatcher.h"
#include "Shell/InputListener.h"

// An input listener that writes down what reaches it. While it lives it is
// registered with the input dispatcher (unless told otherwise).
class RecordingListener : public InputListener {
 public:
  struct Button {
    int code;
    bool pressed;
    bool wasPressed;
    bool operator==(const Button& o) const {
      return code == o.code && pressed == o.pressed && wasPressed == o.wasPressed;
    }
  };

  explicit RecordingListener(bool registered = true) : registered(registered) {
    if (registered) InputDispatcher::instance()->pushListener(this);
  }
  ~RecordingListener() {
    if (registered) InputDispatcher::instance()->removeListener(this);
  }

  void touchUpdate(const TouchList& list) override { touches.push_back(list); }
  void buttonUpdate(int button, bool pressed, bool wasPressed) override {
    buttons.push_back(Button{button, pressed, wasPressed});
  }
  void resetInput() override { ++resets; }

  std::vector<TouchList> touches;
  std::vector<Button> buttons;
  int resets = 0;

 private:
  bool registered;
};

// Puts the dispatcher back as it is at start: no listeners, no touches (none
// withheld), every button up, enabled. The test program does it before and
// after every test as well.
inline void resetInputDispatcher() { InputDispatcher::instance()->reset(); }
