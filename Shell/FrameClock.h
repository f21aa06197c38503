#pragma once

// Turns the real time between shown frames into fixed update steps of 1/60 s.
// When the machine falls behind, at most a few steps catch up and the rest of
// the backlog is dropped, so a stall never turns into a burst of updates.
class FrameClock {
 public:
  static constexpr double STEP = 1.0 / 60.0;
  static constexpr int MAX_STEPS = 4;

  // Adds the time since the last call; returns how many steps to run now.
  int advance(double elapsedSeconds);
  double pending() const { return accumulator; }
  void reset() { accumulator = 0.0; }

 private:
  double accumulator = 0.0;
};
