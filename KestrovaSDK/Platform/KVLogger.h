#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace kv {

// The client's log. Every line begins with "[Kestrova] ". No caller passes a
// password, the API secret or an access token.
class Logger {
 public:
  static constexpr const char* PREFIX = "[Kestrova] ";

  virtual ~Logger() = default;
  // Writes one line, the prefix added.
  void log(const std::string& message) { write(PREFIX + message); }
  // printf-style.
  void logf(const char* format, ...) __attribute__((format(printf, 2, 3)));

 protected:
  // Receives the whole line, prefix included. Must be thread-safe.
  virtual void write(const std::string& line) = 0;
};

// Standard error, the system log of the desktop.
class StderrLogger : public Logger {
 protected:
  void write(const std::string& line) override;
};

// Keeps every line (tests).
class CapturingLogger : public Logger {
 public:
  std::vector<std::string> lines() const;
  // Whether any line contains the text.
  bool contains(const std::string& text) const;
  void clear();
  // Also echo each line to standard error.
  bool echo = false;

 protected:
  void write(const std::string& line) override;

 private:
  mutable std::mutex mutex;
  std::vector<std::string> captured;
};

}  // namespace kv
