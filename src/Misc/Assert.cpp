/*
 * Reports a failed check and aborts, after giving an optional process-wide handler the chance to
 * leave by throwing.
 */
#include "Misc/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace {

QuarvlAssertHandler handler = nullptr;

}  // namespace

void setQuarvlAssertHandler(QuarvlAssertHandler value) { handler = value; }

void quarvlAssertFailed(const char* expression, const char* function, const char* file, int line) {
  // A handler that returns changes nothing: the message and the abort still follow.
  if (handler) handler(expression, function, file, line);
  std::fprintf(stderr, "Assertion failed: (%s), function %s, file %s, line %d.\n", expression,
               function, file, line);
  std::fflush(stderr);
  std::abort();
}
