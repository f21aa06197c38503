// The totals of the timed GL wrappers (GlDriverTime.h).
#include "GlDriverTime.h"

#include <ctime>

namespace {

double total = 0;
int callCount = 0;
int drawCount = 0;

}  // namespace

double GlDriverTime::now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

GlDriverTime::Timed::Timed(Call kind) {
  ++callCount;
  if (kind == Call::draw) ++drawCount;
  start = now();
}

GlDriverTime::Timed::~Timed() { total += now() - start; }

double GlDriverTime::seconds() { return total; }

int GlDriverTime::calls() { return callCount; }

int GlDriverTime::drawCalls() { return drawCount; }
