#pragma once

#include <string>
#include <vector>

#include "Misc/Log.h"

// Collects every log line while it lives, and puts the old sink back after.
class LogCapture {
 public:
  LogCapture() {
    previous = Log::setSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { Log::setSink(previous); }

  bool contains(const std::string& line) const {
    for (const std::string& l : lines) {
      if (l == line) return true;
    }
    return false;
  }
  // Whether some line holds the text somewhere in it.
  bool mentions(const std::string& text) const {
    for (const std::string& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The index of the first line equal to the text at or after start; -1 when none.
  int indexOf(const std::string& line, int start = 0) const {
    for (size_t i = static_cast<size_t>(start); i < lines.size(); ++i) {
      if (lines[i] == line) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<std::string> lines;

 private:
  Log::Sink previous;
};
