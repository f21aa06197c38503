/*
 * Formats printf-style lines and passes each to one process-wide sink, or to standard error while
 * that sink is empty.
 */
#include "Misc/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

Log::Sink& currentSink() {
  // Built on first use, so logging also works while other static objects are being constructed.
  static Log::Sink sink;
  return sink;
}

std::string formatV(const char* format, va_list args) {
  va_list copy;
  // Measuring uses up an argument list, so the first pass runs on a copy and args stays fresh for
  // the second.
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), static_cast<size_t>(length));
}

}  // namespace

namespace Log {

void write(const std::string& line) {
  Sink& sink = currentSink();
  if (sink) {
    sink(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

void game(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatV(format, args);
  va_end(args);
  write("[QUARVL]: " + text);
}

void plain(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatV(format, args);
  va_end(args);
  write(text);
}

Sink setSink(Sink sink) {
  Sink old = currentSink();
  currentSink() = std::move(sink);
  return old;
}

}  // namespace Log
