#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace kv {

// The client's "main thread": work posted from any thread runs only when the
// host drains the queue, on the thread that drains it. A completion therefore
// never runs inside the call that started the work.
class MainQueue {
 public:
  // Thread-safe.
  void post(std::function<void()> work);
  // Runs what is queued now (and not what that work posts); returns how many ran.
  size_t drain();
  // Drains until the predicate holds or the time-out (seconds of real time)
  // passes; returns whether the predicate held.
  bool runUntil(const std::function<bool()>& done, double timeoutSeconds);
  size_t pending() const;
  // Forgets queued work without running it.
  void clear();

 private:
  mutable std::mutex mutex;
  std::deque<std::function<void()>> queue;
};

}  // namespace kv
