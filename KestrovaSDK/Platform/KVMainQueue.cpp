/*
 * Hands work from any thread to the one that drains the queue.
 */
#include "Platform/KVMainQueue.h"

#include <chrono>
#include <thread>

namespace kv {

void MainQueue::post(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(mutex);
  queue.push_back(std::move(work));
}

size_t MainQueue::drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Swapping the batch out lets the work run without the lock, so it may call post; what it
    // posts waits for the next drain.
    batch.swap(queue);
  }
  for (auto& work : batch) work();
  return batch.size();
}

bool MainQueue::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(timeoutSeconds));
  while (true) {
    // The queue is drained and the predicate tested before the deadline, so even a zero time-out
    // gets one pass.
    drain();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

size_t MainQueue::pending() const {
  std::lock_guard<std::mutex> lock(mutex);
  return queue.size();
}

void MainQueue::clear() {
  // Declared before the lock so that it is destroyed after the unlock: destroying the work's
  // captures may run code that uses this queue.
  std::deque<std::function<void()>> dropped;
  std::lock_guard<std::mutex> lock(mutex);
  dropped.swap(queue);
}

}  // namespace kv
