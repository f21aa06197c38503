#pragma once

// The time spent inside the GL driver. The benchmark program links every
// entry point of GLES/gl.h through a timed wrapper (the linker's --wrap,
// wrappers made by GlWrappers.cmake), so every GL call of the game, its
// draw calls and clears as well as its binds, enables, blend and texture
// state, array pointers and matrices, adds its time here. The game itself
// is built as always; only this program's link differs.
//
// The time is wall time on the monotonic clock (about 30 ns a reading, where
// the thread's CPU clock costs half a microsecond a reading on this machine,
// more than most state calls take).
namespace GlDriverTime {

// draw: glDrawArrays and glDrawElements; clear: glClear; state: the rest.
enum class Call { state, draw, clear };

// Adds the time from its making to its end to the driver's.
class Timed {
 public:
  explicit Timed(Call kind);
  ~Timed();
  Timed(const Timed&) = delete;
  Timed& operator=(const Timed&) = delete;

 private:
  double start;
  Call kind;
};

// Seconds on the monotonic clock, as the wrappers read it.
double now();
// Totals since the program started.
double seconds();
double stateSeconds();  // in the state calls only
int calls();      // every GL call
int drawCalls();  // glDrawArrays and glDrawElements

}  // namespace GlDriverTime
