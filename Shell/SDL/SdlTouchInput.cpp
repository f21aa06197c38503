/*
 * Keeps a list of the pointers now down and sends the dispatcher a fresh snapshot of it after each
 * change. handleEvent turns mouse and finger events into press, move or release in window points;
 * these update the list and call dispatch, which scales the positions. A pointer's place in the
 * list is its place in the snapshot, so the order in which touches went down has to be kept.
 */
#include "Shell/SDL/SdlTouchInput.h"

#include <cmath>

#include "Shell/InputDispatcher.h"
#include "Shell/SDL/ControllerKind.h"

namespace {

// Later fingers are still tracked; a sixth joins the snapshots once an earlier one has lifted.
const size_t MAX_TOUCHES = 5;
// The mouse stands as one finger of a device no touch screen uses.
const SDL_TouchID MOUSE_DEVICE = SDL_MOUSE_TOUCHID;
const SDL_FingerID MOUSE_FINGER = 0;
// dispatch's mark for "every touch is ending".
const int ALL_ENDING = -2;

}  // namespace

void SdlTouchInput::configureHints() {
  // Each hint stops SDL from making one kind of event out of the other, which would give one touch
  // two pointers.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

SdlTouchInput::SdlTouchInput(float scale) : touchScale(scale), windowWidth(0), windowHeight(0) {}

void SdlTouchInput::setWindowSize(int width, int height) {
  windowWidth = width;
  windowHeight = height;
}

int SdlTouchInput::find(SDL_TouchID device, SDL_FingerID finger) const {
  for (size_t i = 0; i < pointers.size(); ++i) {
    if (pointers[i].device == device && pointers[i].finger == finger) return static_cast<int>(i);
  }
  return -1;
}

// ending is an index into pointers, -1 when no touch ends, or ALL_ENDING.
void SdlTouchInput::dispatch(int ending) {
  last.clear();
  for (size_t i = 0; i < pointers.size() && i < MAX_TOUCHES; ++i) {
    // With a scale of 2, the point (10, 20) becomes (20, 40). The sign of y is dropped, so -3
    // arrives as 6, while x keeps its sign.
    Vector2D position(pointers[i].x * touchScale, std::fabs(pointers[i].y) * touchScale);
    bool active = ending != ALL_ENDING && static_cast<int>(i) != ending;
    last.push_back(TouchPoint(position, active));
  }
  InputDispatcher::instance()->dispatchTouches(last);
}

void SdlTouchInput::press(SDL_TouchID device, SDL_FingerID finger, float x, float y) {
  int at = find(device, finger);
  // A second press of a pointer already down moves it and keeps its place, so the list holds no
  // duplicates.
  if (at < 0) {
    pointers.push_back(Pointer{device, finger, x, y});
  } else {
    pointers[at].x = x;
    pointers[at].y = y;
  }
  dispatch(-1);
}

void SdlTouchInput::move(SDL_TouchID device, SDL_FingerID finger, float x, float y) {
  int at = find(device, finger);
  if (at < 0) return;  // hovering is no touch
  pointers[at].x = x;
  pointers[at].y = y;
  dispatch(-1);
}

void SdlTouchInput::release(SDL_TouchID device, SDL_FingerID finger, float x, float y) {
  int at = find(device, finger);
  // After cancelAll the late release of a finger finds nothing here, so its touch does not end
  // twice.
  if (at < 0) return;
  pointers[at].x = x;
  pointers[at].y = y;
  // The pointer must still be in the list here, or its final inactive report would be lost.
  dispatch(at);
  pointers.erase(pointers.begin() + at);
}

void SdlTouchInput::cancelAll() {
  if (pointers.empty()) return;
  // Every touch ends at once, as a cancelled touch does.
  dispatch(ALL_ENDING);
  pointers.clear();
}

bool SdlTouchInput::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return false;
      float x = static_cast<float>(b.x);
      float y = static_cast<float>(b.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        ControllerKind::use(ControllerKind::TOUCH);
        press(MOUSE_DEVICE, MOUSE_FINGER, x, y);
      } else {
        release(MOUSE_DEVICE, MOUSE_FINGER, x, y);
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      // Motion counts only while the left button is held.
      if (m.which == SDL_TOUCH_MOUSEID || (m.state & SDL_BUTTON_LMASK) == 0) return false;
      move(MOUSE_DEVICE, MOUSE_FINGER, static_cast<float>(m.x), static_cast<float>(m.y));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) return false;  // the mouse, already seen as such
      // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide is 400.
      // Until setWindowSize has been called the size is 0 and fingers land at the origin.
      float x = f.x * static_cast<float>(windowWidth);
      float y = f.y * static_cast<float>(windowHeight);
      if (event.type == SDL_FINGERDOWN) {
        ControllerKind::use(ControllerKind::TOUCH);
        press(f.touchId, f.fingerId, x, y);
      } else if (event.type == SDL_FINGERMOTION) {
        move(f.touchId, f.fingerId, x, y);
      } else {
        release(f.touchId, f.fingerId, x, y);
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      // A release may never arrive once the focus is gone, so held touches end now. The event
      // itself stays unclaimed.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAll();
      return false;
    default:
      return false;
  }
}
