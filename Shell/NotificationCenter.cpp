/*
 * Keeps observers in one list in the order they registered, each under its own id. post first
 * collects the ids registered for the name, then looks each one up again just before calling it,
 * so handlers may add or remove observers while a post is running.
 */
#include "Shell/NotificationCenter.h"

#include <algorithm>

NotificationCenter* NotificationCenter::instance() {
  static NotificationCenter* center = new NotificationCenter();
  return center;
}

void NotificationCenter::addObserver(const std::string& name, const void* owner, Handler handler) {
  for (Observer& observer : observers) {
    if (observer.name == name && observer.owner == owner) {
      // The entry keeps its id and place, so a replaced handler keeps its turn, and one replaced
      // during a post runs in its new form.
      observer.handler = std::move(handler);
      return;
    }
  }
  // Ids only count up, so the id of a removed observer cannot match a later one.
  observers.push_back(Observer{nextId++, name, owner, std::move(handler)});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
  observers.erase(
      std::remove_if(observers.begin(), observers.end(),
                     [&](const Observer& o) { return o.owner == owner && o.name == name; }),
      observers.end());
}

void NotificationCenter::removeObserver(const void* owner) {
  observers.erase(std::remove_if(observers.begin(), observers.end(),
                                 [&](const Observer& o) { return o.owner == owner; }),
                  observers.end());
}

void NotificationCenter::post(const std::string& name, const UserInfo& info) {
  // Ids stay valid when the vector moves or shrinks, unlike iterators. An observer added by a
  // handler is not in this list and first hears the next post.
  std::vector<int> ids;
  for (const Observer& observer : observers) {
    if (observer.name == name) ids.push_back(observer.id);
  }
  for (int id : ids) {
    auto it = std::find_if(observers.begin(), observers.end(),
                           [id](const Observer& o) { return o.id == id; });
    if (it == observers.end()) continue;
    // A copy: the handler may change the list of observers.
    Handler handler = it->handler;
    handler(info);
  }
}

int NotificationCenter::observerCount(const std::string& name) const {
  return static_cast<int>(std::count_if(observers.begin(), observers.end(),
                                        [&](const Observer& o) { return o.name == name; }));
}
