#pragma once

#include <SDL.h>

#include <vector>

#include "Shell/InputListener.h"

// Turns SDL's pointer events into the game's touches: the left mouse button
// is one finger, a touch screen gives its fingers. Every event hands the
// input dispatcher all current touches (the first five, in the order they
// went down), an ending touch one last time as inactive. Positions are
// window points times the touch scale.
class SdlTouchInput {
 public:
  // Keeps SDL from doubling touches as mouse events (and the other way round).
  static void configureHints();

  explicit SdlTouchInput(float touchScale);
  // The window's size in points, for the fingers' relative positions.
  void setWindowSize(int width, int height);
  // True when the event was a touch; it has been dispatched then.
  bool handleEvent(const SDL_Event& event);
  // The touches the last dispatch handed on.
  const TouchList& lastTouches() const { return last; }

 private:
  struct Pointer {
    SDL_TouchID device;
    SDL_FingerID finger;
    float x;
    float y;
  };

  int find(SDL_TouchID device, SDL_FingerID finger) const;
  void press(SDL_TouchID device, SDL_FingerID finger, float x, float y);
  void move(SDL_TouchID device, SDL_FingerID finger, float x, float y);
  void release(SDL_TouchID device, SDL_FingerID finger, float x, float y);
  // Hands on every pointer; the one at ending (if any) as inactive.
  void dispatch(int ending);
  void cancelAll();

  float touchScale;
  int windowWidth;
  int windowHeight;
  std::vector<Pointer> pointers;
  TouchList last;
};
