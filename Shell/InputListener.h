#pragma once

#include <vector>

#include "Misc/Vector2D.h"

// One touch as the listeners see it: a position in drawable pixels and
// whether the finger is still down.
struct TouchPoint {
  Vector2D position;
  bool active;

  TouchPoint() : active(false) {}
  TouchPoint(const Vector2D& position, bool active) : position(position), active(active) {}
};

typedef std::vector<TouchPoint> TouchList;

// Receives touches and button changes while it is the most recently
// registered listener of the input dispatcher.
class InputListener {
 public:
  virtual void touchUpdate(const TouchList& touches) = 0;
  virtual void spareHook(int) {}
  // wasPressed is the state before this change.
  virtual void buttonUpdate(int button, bool pressed, bool wasPressed) = 0;
  // Another listener is being registered on top of this one.
  virtual void resetInput() = 0;

 protected:
  ~InputListener() {}
};
