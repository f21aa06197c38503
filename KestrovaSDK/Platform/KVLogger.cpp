/*
 * Formats log messages and sends the finished lines to standard error or into memory.
 */
#include "Platform/KVLogger.h"

#include <cstdarg>
#include <cstdio>

namespace kv {

void Logger::logf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // Formatting runs twice, once to measure and once to write, and a va_list cannot be reused after
  // vsnprintf has consumed it.
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  // The extra 1 is for the terminating null, which lands on the string's own terminator. After a
  // formatting error the text stays empty and only the prefix is logged.
  if (length > 0) std::vsnprintf(&text[0], text.size() + 1, format, args);
  va_end(args);
  log(text);
}

void StderrLogger::write(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
}

std::vector<std::string> CapturingLogger::lines() const {
  std::lock_guard<std::mutex> lock(mutex);
  return captured;
}

bool CapturingLogger::contains(const std::string& text) const {
  std::lock_guard<std::mutex> lock(mutex);
  for (const auto& line : captured) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void CapturingLogger::clear() {
  std::lock_guard<std::mutex> lock(mutex);
  captured.clear();
}

void CapturingLogger::write(const std::string& line) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    captured.push_back(line);
  }
  if (echo) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace kv
