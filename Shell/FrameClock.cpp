#include "Shell/FrameClock.h"

int FrameClock::advance(double elapsedSeconds) {
  if (elapsedSeconds > 0.0) accumulator += elapsedSeconds;
  // A frame that comes a hair early still gets its step: the display's
  // 60 Hz rarely divides the clock exactly.
  const double tolerance = STEP * 0.05;
  int steps = 0;
  while (accumulator + tolerance >= STEP && steps < MAX_STEPS) {
    accumulator -= STEP;
    ++steps;
  }
  if (accumulator < 0.0) accumulator = 0.0;
  if (steps == MAX_STEPS && accumulator > STEP) accumulator = 0.0;
  return steps;
}
