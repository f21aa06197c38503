#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// The user info of a notification: text values by key.
typedef std::map<std::string, std::string> UserInfo;

// How the game core asks the shell for things it cannot do itself (show the
// leaderboards, present the share sheet): it posts a notification by name,
// and every observer of that name runs before post returns. Everything runs
// on the main thread.
class NotificationCenter {
 public:
  typedef std::function<void(const UserInfo&)> Handler;

  static NotificationCenter* instance();

  // Registers the owner's handler for the name. An owner that registers the
  // same name again replaces its handler, so each notification reaches each
  // owner once however often the set-up runs.
  void addObserver(const std::string& name, const void* owner, Handler handler);
  // Forgets the owner's handlers: of one name, or of every name.
  void removeObserver(const void* owner, const std::string& name);
  void removeObserver(const void* owner);
  // Calls the name's observers in the order they registered. An observer
  // removed by an earlier handler of the same post is not called.
  void post(const std::string& name, const UserInfo& info = UserInfo());

  int observerCount(const std::string& name) const;
  void removeAll() { observers.clear(); }

 private:
  NotificationCenter() : nextId(1) {}

  struct Observer {
    int id;
    std::string name;
    const void* owner;
    Handler handler;
  };
  std::vector<Observer> observers;
  int nextId;
};
