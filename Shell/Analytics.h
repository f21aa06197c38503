#pragma once

#include <string>
#include <vector>

// The analytics service of the game. Nothing leaves the machine: events are
// kept in memory here (and, once the services land, in the data folder).
class Analytics {
 public:
  struct Event {
    std::string name;
    bool timed;
  };

  static Analytics* instance();

  void logEvent(const std::string& name, bool timed);
  const std::vector<Event>& getEvents() const { return events; }
  void clear() { events.clear(); }

 private:
  Analytics() {}
  std::vector<Event> events;
};
