#pragma once

class EventListener;

// Reports an awaited event to the listeners registered with it.
class EventSource {
 public:
  virtual ~EventSource() {}
  // The listener is told through eventOccurred when the event happens.
  virtual void addListener(EventListener* listener) = 0;
  // The listener is going away: the source must forget it and never call it again.
  virtual void detach(EventListener* listener) = 0;
};
