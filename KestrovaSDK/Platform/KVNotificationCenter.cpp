/*
 * Delivers named notifications to observers inside the process. Observers sit in one vector in the
 * order they were added, and the mutex guards that list but is not held while handlers run.
 */
#include "Platform/KVNotificationCenter.h"

#include <algorithm>

namespace kv {

void NotificationCenter::addObserver(const void* owner, const std::string& name, Handler handler) {
  std::lock_guard<std::mutex> lock(mutex);
  entries.push_back({owner, name, std::make_shared<Handler>(std::move(handler))});
}

void NotificationCenter::removeObserver(const void* owner) {
  std::lock_guard<std::mutex> lock(mutex);
  // The owner is only compared as an address and never dereferenced.
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const Entry& e) { return e.owner == owner; }),
                entries.end());
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex);
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const Entry& e) { return e.owner == owner && e.name == name; }),
                entries.end());
}

void NotificationCenter::post(const std::string& name, const nlohmann::json& userInfo) {
  // Handlers run without the lock, so they may add or remove observers.
  std::vector<std::shared_ptr<Handler>> handlers;
  {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& e : entries) {
      // Copying the shared pointer keeps a handler alive even if it is removed during this post.
      // It is then still called, so an owner must outlive any post already under way. A handler
      // added meanwhile first runs at the next post.
      if (e.name == name) handlers.push_back(e.handler);
    }
  }
  Notification notification{name, userInfo};
  for (const auto& handler : handlers) (*handler)(notification);
}

size_t NotificationCenter::observerCount(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mutex);
  return static_cast<size_t>(std::count_if(entries.begin(), entries.end(),
                                           [&](const Entry& e) { return e.name == name; }));
}

}  // namespace kv
