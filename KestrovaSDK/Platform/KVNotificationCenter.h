#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kv {

struct Notification {
  std::string name;
  nlohmann::json userInfo;  // null when none
};

// The in-process notification centre: observers by name, called at once and
// in the order they were added, on the posting thread.
class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;
  // The owner identifies the observer for removal; the same owner may observe
  // the same name more than once (each call adds one).
  void addObserver(const void* owner, const std::string& name, Handler handler);
  void removeObserver(const void* owner);
  void removeObserver(const void* owner, const std::string& name);
  void post(const std::string& name, const nlohmann::json& userInfo = nullptr);
  size_t observerCount(const std::string& name) const;

 private:
  struct Entry {
    const void* owner;
    std::string name;
    std::shared_ptr<Handler> handler;
  };
  mutable std::mutex mutex;
  std::vector<Entry> entries;
};

}  // namespace kv
