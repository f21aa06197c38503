#include "Shell/Analytics.h"

Analytics* Analytics::instance() {
  static Analytics* analytics = new Analytics();
  return analytics;
}

void Analytics::logEvent(const std::string& name, bool timed) {
  // Keep the last few thousand; a long session must not grow without bound.
  if (events.size() >= 4096) events.erase(events.begin(), events.begin() + 1024);
  events.push_back(Event{name, timed});
}
