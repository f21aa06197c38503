#pragma once

// Something that waits for an event an EventSource reports.
class EventListener {
 public:
  virtual void eventOccurred() = 0;
  virtual ~EventListener() {}
};
