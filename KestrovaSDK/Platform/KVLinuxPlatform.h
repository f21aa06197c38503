#pragma once

#include <memory>
#include <string>

#include "Net/KVCurlTransport.h"
#include "Platform/KVHostInfo.h"

namespace kv {

class Platform;

// The desktop context: system clock and random numbers, standard error as the
// log, libcurl, the Secret Service when one answers (else 0600 files), JSON
// defaults and caches under the state folder, xdg-open, and no social login.
class LinuxPlatform {
 public:
  struct Options {
    // The client's folder; "" gives $XDG_DATA_HOME/<appName>/kestrova (or
    // ~/.local/share/<appName>/kestrova). The caches go to its "cache" folder.
    std::string stateDir;
    std::string appName = "kestrova-host";
    // Where kestrova.plist and the client's bundle folder lie; "" is the
    // working folder.
    std::string resourceDir;
    // Host identity; machine, OS version and locale are filled from the system.
    std::string bundleId = "org.quarvl.kestrova.host";
    std::string version = "1.0";
    std::string displayName = "Kestrova host";
    // Use the desktop's Secret Service when one answers.
    bool useSystemKeyring = true;
    CurlTransport::Options transport;
  };

  static std::unique_ptr<Platform> create(const Options& options);
  // The state folder the options give.
  static std::string stateDirFor(const Options& options);
};

}  // namespace kv
