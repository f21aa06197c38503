#pragma once

#include <string>
#include <vector>

// The analytics service of the game. Nothing leaves the machine: events are
// kept in memory and, once a session has started, appended as JSON lines to
// a file in the data folder ("analytics.jsonl"). The service's API key is a
// setting (empty by default); it is never written or logged, and with no
// network there is nothing to send it to.
class Analytics {
 public:
  struct Event {
    std::string name;
    bool timed;
  };

  static const char* FILE_NAME;
  // A file that grows past this size is moved to FILE_NAME + ".1".
  static const long MAX_FILE_BYTES = 1024 * 1024;

  static Analytics* instance();

  // From now on an uncaught exception is reported as the error "Uncaught"
  // with the message "Crash!" before the program ends.
  void enableCrashReporting();
  // Starts the session: this and every later event is appended to the file
  // in the folder (an empty folder keeps them in memory only).
  void startSession(const std::string& apiKey, const std::string& folder);
  void logEvent(const std::string& name, bool timed);
  void logError(const std::string& identifier, const std::string& message,
                const std::string& detail);

  const std::vector<Event>& getEvents() const { return events; }
  // The file the session writes to; empty before a session.
  const std::string& getFile() const { return file; }
  bool isCrashReportingEnabled() const { return crashReporting; }
  // Forgets the events and ends the session (tests start from scratch).
  void clear();

 private:
  Analytics() : crashReporting(false), writeFailed(false) {}
  void append(const std::string& fields);

  std::vector<Event> events;
  std::string file;
  bool crashReporting;
  bool writeFailed;  // said once in the log, not on every event
};
