// The totals of the timed GL wrappers (GlDriverTime.h).
#include "GlDriverTime.h"

#include <ctime>

namespace {

// Plain variables without a lock, so the timed calls must all come from one thread.
double total = 0;
double stateTotal = 0;
int callCount = 0;
int drawCount = 0;

}  // namespace

double GlDriverTime::now() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

GlDriverTime::Timed::Timed(Call kind) : kind(kind) {
  ++callCount;
  if (kind == Call::draw) ++drawCount;
  // The clock is read last, which keeps the counting out of the measured time.
  start = now();
}

GlDriverTime::Timed::~Timed() {
  double spent = now() - start;
  // Calls of every kind go into total, so stateTotal is a part of it.
  total += spent;
  if (kind == Call::state) stateTotal += spent;
}

double GlDriverTime::seconds() { return total; }

double GlDriverTime::stateSeconds() { return stateTotal; }

int GlDriverTime::calls() { return callCount; }

int GlDriverTime::drawCalls() { return drawCount; }
