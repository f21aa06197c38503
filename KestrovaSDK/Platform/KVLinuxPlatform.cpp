/*
 * Assembles a Platform for the Linux desktop. The state folder is worked out first, because the
 * cache, the defaults, the secrets and the keyring scope all derive from it.
 */
#include "Platform/KVLinuxPlatform.h"

#include <cstdlib>

#include "Platform/KVFiles.h"
#include "Platform/KVPlatform.h"

namespace kv {

std::string LinuxPlatform::stateDirFor(const Options& options) {
  if (!options.stateDir.empty()) return options.stateDir;
  std::string base;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG specification requires. With HOME=/home/u and
  // the default appName the result is "/home/u/.local/share/kestrova-host/kestrova".
  if (dataHome && *dataHome == '/') {
    base = dataHome;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : "/tmp") + "/.local/share";
  }
  return files::join(files::join(base, files::safeName(options.appName)), "kestrova");
}

std::unique_ptr<Platform> LinuxPlatform::create(const Options& options) {
  auto platform = std::make_unique<Platform>();
  std::string state = stateDirFor(options);
  files::makeDirectories(state, 0700);
  platform->setStateDir(state);
  platform->setCacheDir(files::join(state, "cache"));
  platform->setResourceDir(options.resourceDir.empty() ? "." : options.resourceDir);
  platform->setHostInfo(HostInfo::fromSystem(options.bundleId, options.version, options.displayName));
  platform->setUserDefaults(std::make_shared<UserDefaults>(files::join(state, "defaults.json")));
  // The option is tested first, so the Secret Service is not contacted when it is turned off.
  if (options.useSystemKeyring && LibsecretStore::available()) {
    // The state path serves as the scope, so clients with different state folders keep separate
    // secrets.
    platform->setSecureStore(std::make_shared<LibsecretStore>(state));
  } else {
    platform->setSecureStore(std::make_shared<FileSecureStore>(files::join(state, "secure")));
  }
  platform->setUrlOpener(std::make_shared<XdgUrlOpener>());
  // The transport is given the platform's own main queue, so the platform must exist before it.
  platform->setTransport(std::make_shared<CurlTransport>(platform->mainQueue(), options.transport));
  return platform;
}

}  // namespace kv
