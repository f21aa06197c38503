#pragma once

// Programming errors and missing content stop the program with a message that
// names the expression, the function, the source file and the line. These
// checks stay on in every build type.
#define QUARVL_ASSERT(expression)                                                   \
  ((expression) ? static_cast<void>(0)                                              \
                : ::quarvlAssertFailed(#expression, __func__, __FILE__, __LINE__))

[[noreturn]] void quarvlAssertFailed(const char* expression, const char* function, const char* file,
                                     int line);

// Called by a failed check before the program stops; a handler that does not
// return (it throws) keeps the program going. Only the fuzz targets set one:
// for them a content stop ends one input, not the run. Null puts the stop back.
typedef void (*QuarvlAssertHandler)(const char* expression, const char* function, const char* file,
                                    int line);
void setQuarvlAssertHandler(QuarvlAssertHandler handler);
