#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "Platform/KVLogger.h"

// The client's log on standard error, keeping the last line so that a
// command can say why nothing happened.
class KvHostLogger : public kv::Logger {
 public:
  std::string lastLine() const {
    std::lock_guard<std::mutex> lock(mutex);
    return last;
  }

 protected:
  void write(const std::string& line) override {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::lock_guard<std::mutex> lock(mutex);
    last = line;
  }

 private:
  mutable std::mutex mutex;
  std::string last;
};
