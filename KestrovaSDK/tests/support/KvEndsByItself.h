#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>

namespace kvtest {

// Runs work that reads the file at the path on a thread of its own and gives
// its result, or none when it is still waiting after a few seconds (for a
// FIFO's writer): then the FIFO is opened for writing to set it free, so that
// a fault fails the test instead of hanging it.
template <typename Result>
std::optional<Result> endsByItself(const std::string& path, const std::function<Result()>& work) {
  auto running = std::async(std::launch::async, work);
  if (running.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return running.get();
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0) ::close(fd);
  running.wait();
  return std::nullopt;
}

}  // namespace kvtest
