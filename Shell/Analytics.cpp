/*
 * Keeps a bounded list of events in memory and writes events and errors as JSON lines through
 * append(), which does nothing until startSession() has set a file. The terminate handler reports
 * through the same singleton, so a crash lands in the session's file too. Call
 * enableCrashReporting() before startSession() if the session line is to show it as on.
 */
#include "Shell/Analytics.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <exception>

#include "Misc/DataFile.h"
#include "Misc/JsonText.h"
#include "Misc/Log.h"

const char* Analytics::FILE_NAME = "analytics.jsonl";

namespace {

std::terminate_handler previousTerminate = nullptr;

void reportUncaught() {
  std::string detail = "unknown exception";
  // Rethrowing is the way to reach the exception's text; one not derived from std::exception keeps
  // the default detail.
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      detail = e.what();
    } catch (...) {
    }
  } else {
    detail = "terminate without an exception";
  }
  Analytics::instance()->logError("Uncaught", "Crash!", detail);
  if (previousTerminate) previousTerminate();
  // A terminate handler must not return, so this ends the program should the previous one do so.
  std::abort();
}

}  // namespace

Analytics* Analytics::instance() {
  // Never deleted, so it stays usable while static objects are destroyed at exit.
  static Analytics* analytics = new Analytics();
  return analytics;
}

void Analytics::enableCrashReporting() {
  // A second installation would store reportUncaught as its own predecessor, and a crash would
  // then recurse.
  if (crashReporting) return;
  crashReporting = true;
  previousTerminate = std::set_terminate(reportUncaught);
}

void Analytics::startSession(const std::string& apiKey, const std::string& folder) {
  file = folder.empty() ? std::string() : folder + "/" + FILE_NAME;
  writeFailed = false;
  std::string fields = "\"session\":\"start\",\"crashReporting\":";
  fields += crashReporting ? "true" : "false";
  // Only whether a key was given: the key itself stays out of every file and log.
  fields += ",\"keyGiven\":";
  fields += apiKey.empty() ? "false" : "true";
  append(fields);
}

void Analytics::logEvent(const std::string& name, bool timed) {
  // Keep the last few thousand; a long session must not grow without bound.
  if (events.size() >= 4096) events.erase(events.begin(), events.begin() + 1024);
  events.push_back(Event{name, timed});
  append("\"event\":" + JsonText::quoted(name) + ",\"timed\":" + (timed ? "true" : "false"));
}

void Analytics::logError(const std::string& identifier, const std::string& message,
                         const std::string& detail) {
  append("\"error\":" + JsonText::quoted(identifier) + ",\"message\":" + JsonText::quoted(message) +
         ",\"detail\":" + JsonText::quoted(detail));
}

void Analytics::clear() {
  // crashReporting stays as it is, because the terminate handler remains installed.
  events.clear();
  file.clear();
  writeFailed = false;
}

void Analytics::append(const std::string& fields) {
  if (file.empty()) return;
  struct stat info;
  if (stat(file.c_str(), &info) == 0 && info.st_size >= MAX_FILE_BYTES) {
    // The size is checked before appending, so the last line may carry the file past the limit.
    std::rename(file.c_str(), (file + ".1").c_str());
  }
  std::string line =
      "{\"time\":" + JsonText::quoted(JsonText::isoTime(std::time(nullptr))) + "," + fields + "}";
  std::string error;
  if (DataFile::appendLine(file, line, error)) {
    // A success rearms the log message, so a later run of failures is announced once again.
    writeFailed = false;
  } else if (!writeFailed) {
    writeFailed = true;
    Log::plain("Analytics: cannot write %s: %s", DataFile::baseName(file).c_str(), error.c_str());
  }
}
