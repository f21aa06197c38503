/*
 * Collects facts about the host from its caller, uname, the os-release file and the locale
 * variables. The two parsing helpers take their input as arguments, and fromSystem feeds them the
 * real values.
 */
#include "Platform/KVHostInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <sstream>

#include "Platform/KVFiles.h"

namespace kv {

std::string HostInfo::localeFrom(const char* lcAll, const char* lcMessages, const char* lang) {
  const char* chosen = nullptr;
  for (const char* candidate : {lcAll, lcMessages, lang}) {
    // A variable that is set but empty counts as unset, so the next one is tried.
    if (candidate && *candidate) {
      chosen = candidate;
      break;
    }
  }
  if (!chosen) return "en_US";
  std::string text = chosen;
  // The cut comes before the comparison, so "C.UTF-8" becomes "C" and then "en_US".
  size_t cut = text.find_first_of(".@");
  if (cut != std::string::npos) text.resize(cut);
  if (text.empty() || text == "C" || text == "POSIX") return "en_US";
  return text;
}

std::string HostInfo::versionIdFrom(const std::string& osRelease) {
  std::istringstream lines(osRelease);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("VERSION_ID=", 0) != 0) continue;
    // 11 is the length of "VERSION_ID=".
    std::string value = line.substr(11);
    // Quotes are dropped only as a matching pair; the size check keeps a lone quote from counting
    // as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return "";
}

HostInfo HostInfo::fromSystem(const std::string& bundleId, const std::string& version,
                              const std::string& displayName) {
  HostInfo info;
  info.bundleId = bundleId;
  info.version = version;
  info.displayName = displayName;
  struct utsname names;
  if (uname(&names) == 0) {
    info.machine = names.machine;
    info.osVersion = names.release;
  }
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    auto text = files::read(path, 64 * 1024);
    if (!text) continue;
    std::string id = versionIdFrom(*text);
    if (!id.empty()) info.osVersion = id;
    // The first readable file decides, even without a VERSION_ID; uname's release then stays.
    break;
  }
  info.locale = localeFrom(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  return info;
}

}  // namespace kv
