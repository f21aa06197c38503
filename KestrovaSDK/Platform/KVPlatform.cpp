/*
 * Keeps the one process-wide context through which the client reaches its system services, and
 * builds the defaults a new context starts with. Installing, looking up and resetting share one
 * recursive lock; a reset runs the registered hooks while the old context is still in place, then
 * destroys it. The constructor leaves the transport empty, so one must be set before transport()
 * is used.
 */
#include "Platform/KVPlatform.h"

#include <vector>

#include "Platform/KVFiles.h"
#include "Platform/KVLinuxPlatform.h"

namespace kv {

namespace {

// Recursive because install() calls resetForTesting() with the lock held, and a hook may call
// current() on the same thread.
std::recursive_mutex& installMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

std::unique_ptr<Platform>& installed() {
  static std::unique_ptr<Platform> platform;
  return platform;
}

std::vector<std::function<void()>>& resetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

}  // namespace

Platform::Platform()
    : queue(std::make_unique<MainQueue>()),
      clockSlot(std::make_shared<SystemClock>()),
      randomSlot(std::make_shared<SystemRandom>()),
      loggerSlot(std::make_shared<StderrLogger>()),
      secureStoreSlot(std::make_shared<MemorySecureStore>()),
      userDefaultsSlot(std::make_shared<UserDefaults>()),
      notificationSlot(std::make_shared<NotificationCenter>()),
      urlOpenerSlot(std::make_shared<RecordingUrlOpener>()),
      cookieSlot(std::make_shared<CookieStore>()),
      socialSlot(std::make_shared<UnavailableSocialLoginClient>()),
      webDialogSlot(std::make_shared<UnavailableOAuthWebDialog>()) {}

Platform::~Platform() {
  // The transport goes first: its worker may still post into the queue.
  transportSlot.reset();
  queue->clear();
}

Platform& Platform::install(std::unique_ptr<Platform> platform) {
  std::lock_guard<std::recursive_mutex> lock(installMutex());
  if (installed()) resetForTesting();
  installed() = std::move(platform);
  return *installed();
}

Platform& Platform::current() {
  std::lock_guard<std::recursive_mutex> lock(installMutex());
  if (!installed()) installed() = LinuxPlatform::create(LinuxPlatform::Options());
  return *installed();
}

bool Platform::isInstalled() {
  std::lock_guard<std::recursive_mutex> lock(installMutex());
  return installed() != nullptr;
}

void Platform::resetForTesting() {
  std::lock_guard<std::recursive_mutex> lock(installMutex());
  // Loops over a copy, so a hook that registers another cannot invalidate the iteration; the hooks
  // stay registered for the next reset.
  auto hooks = resetHooks();
  for (auto& hook : hooks) hook();
  installed().reset();
}

void Platform::addResetHook(std::function<void()> hook) {
  std::lock_guard<std::recursive_mutex> lock(installMutex());
  resetHooks().push_back(std::move(hook));
}

ObjectCache& Platform::objectCache(const std::string& name) {
  std::lock_guard<std::mutex> lock(cacheMutex);
  // The folder is fixed when a name is first used: a later setCacheDir() does not move a cache
  // that already exists.
  auto& slot = caches[name];
  if (!slot) {
    std::string folder = cacheFolder.empty() ? "" : files::join(cacheFolder, files::safeName(name));
    slot = std::make_unique<ObjectCache>(folder);
  }
  return *slot;
}

}  // namespace kv
