#pragma once

#include <iosfwd>

// The clock of an emitter that lets go of a projectile every delay seconds
// (the arrow thrower, the bouncing-object source). timer holds the seconds
// to the next shot.
namespace ShotTimer {

// Counts the frame off; true when a shot is due, and the clock starts again
// at delay (what the frame ran over is dropped, so a long frame still makes
// one shot).
bool due(float& timer, float delay, float dt);

// The emitter's saved record: active, visible and the timer. A timer that
// is no number, or more than a delay away, comes back as the delay.
void save(std::ostream& out, bool active, bool visible, float timer);
void load(std::istream& in, bool& active, bool& visible, float& timer, float delay);

}  // namespace ShotTimer
