// Timed wrappers of the GL calls where the driver does its work (the linker's
// --wrap sends every call of the program to them): the level frame benchmark
// takes this time out of the game's own.
#include "GlDriverTime.h"

#include <GLES/gl.h>

#include <ctime>

namespace {

double total = 0;
int calls = 0;

double threadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

extern "C" {
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __real_glClear(GLbitfield mask);

void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
  double start = threadSeconds();
  __real_glDrawArrays(mode, first, count);
  total += threadSeconds() - start;
  ++calls;
}

void __wrap_glClear(GLbitfield mask) {
  double start = threadSeconds();
  __real_glClear(mask);
  total += threadSeconds() - start;
}
}

double GlDriverTime::seconds() { return total; }

int GlDriverTime::drawCalls() { return calls; }
