/*
 * Reads the C++ clocks and gives seconds as a double, with the fraction kept.
 */
#include "Platform/KVClock.h"

#include <chrono>

namespace kv {

double SystemClock::now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::monotonic() const {
  using namespace std::chrono;
  // steady_clock never steps back when the system time is changed, and its epoch is arbitrary, so
  // only differences between two readings mean anything.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace kv
