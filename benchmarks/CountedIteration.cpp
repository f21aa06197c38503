/*
 * Switches callgrind's collection on in the constructor and off in the destructor, from the second
 * object on.
 */
#include "CountedIteration.h"

#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

namespace {

long long marked = 0;

}  // namespace

CountedIteration::CountedIteration() : collected(++marked > 1) {
#ifdef CALLGRIND_TOGGLE_COLLECT
  if (collected) CALLGRIND_TOGGLE_COLLECT;
#endif
}

CountedIteration::~CountedIteration() {
#ifdef CALLGRIND_TOGGLE_COLLECT
  if (collected) CALLGRIND_TOGGLE_COLLECT;
#endif
}

void CountedIteration::report() {
#ifdef RUNNING_ON_VALGRIND
  // The first iteration was not collected, so 5 marked ones are reported as 4.
  if (RUNNING_ON_VALGRIND) std::fprintf(stderr, "counted iterations: %lld\n", marked > 0 ? marked - 1 : 0);
#endif
}
