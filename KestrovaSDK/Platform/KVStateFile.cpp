/*
 * Reads and writes the client's JSON state files and keeps a process-wide set of paths already
 * logged as unusable. read() checks that the text parses and, on request, that it holds an object;
 * a failure goes through reportUnusable() and returns none. A good read, a good write or a missing
 * file takes the path out of the set, so later damage is logged again.
 */
#include "Platform/KVStateFile.h"

#include <mutex>
#include <set>

#include "Net/KVJson.h"
#include "Platform/KVFiles.h"
#include "Platform/KVPlatform.h"

namespace kv {
namespace stateFile {

namespace {

std::mutex& reportedMutex() {
  static std::mutex mutex;
  return mutex;
}

// The files already reported: a store may read a damaged file on every use.
std::set<std::string>& reported() {
  static std::set<std::string> paths;
  return paths;
}

void forgetReport(const std::string& path) {
  std::lock_guard<std::mutex> lock(reportedMutex());
  reported().erase(path);
}

}  // namespace

void reportUnusable(const std::string& path, const std::string& problem) {
  {
    std::lock_guard<std::mutex> lock(reportedMutex());
    if (!reported().insert(path).second) return;
  }
  // Runs after the lock is released: a logger that came back to this function would otherwise
  // block on the non-recursive mutex.
  Platform::current().logger().log("Ignoring " + path + ": " + problem + "; it reads as empty");
}

std::optional<nlohmann::json> read(const std::string& path, Holds holds) {
  std::string problem;
  auto text = files::read(path, kMaxBytes, &problem);
  if (!text) {
    if (problem.empty()) {
      forgetReport(path);  // missing: nothing to report
    } else {
      reportUnusable(path, problem);
    }
    return std::nullopt;
  }
  auto value = parseJson(*text, &problem);
  if (!value) {
    reportUnusable(path, "it is " + problem);
    return std::nullopt;
  }
  if (holds == Holds::object && !value->is_object()) {
    reportUnusable(path, "it holds no JSON object");
    return std::nullopt;
  }
  forgetReport(path);
  return value;
}

bool write(const std::string& path, const std::string& text, mode_t mode) {
  if (!files::writeAtomically(path, text, mode)) return false;
  forgetReport(path);
  return true;
}

}  // namespace stateFile
}  // namespace kv
