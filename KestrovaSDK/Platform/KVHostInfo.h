#pragma once

#include <string>

namespace kv {

// Facts about the host program and this system that the client sends or
// shows: the host's identifier and version (its "bundle"), the machine name
// ("hw.machine"), the OS version and the locale.
struct HostInfo {
  std::string bundleId;     // reverse-domain id of the host, e.g. "org.quarvl.kvhost"
  std::string version;      // the host's version text
  std::string displayName;  // the host's name for people
  std::string machine;      // uname's machine, e.g. "x86_64"
  std::string osVersion;    // VERSION_ID of /etc/os-release, else uname's release
  std::string locale;       // e.g. "en_US"

  // Fills machine, OS version and locale from this system.
  static HostInfo fromSystem(const std::string& bundleId, const std::string& version,
                             const std::string& displayName);
  // The locale id of LC_ALL, LC_MESSAGES or LANG without encoding and modifier
  // ("de_DE.UTF-8@euro" gives "de_DE"); "C", "POSIX" or nothing give "en_US".
  static std::string localeFrom(const char* lcAll, const char* lcMessages, const char* lang);
  // VERSION_ID="12" of an os-release text, or "".
  static std::string versionIdFrom(const std::string& osRelease);
};

}  // namespace kv
