#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Net/KVHttpTransport.h"
#include "Platform/KVClock.h"
#include "Platform/KVCookieStore.h"
#include "Platform/KVHostInfo.h"
#include "Platform/KVLogger.h"
#include "Platform/KVMainQueue.h"
#include "Platform/KVNotificationCenter.h"
#include "Platform/KVObjectCache.h"
#include "Platform/KVRandomSource.h"
#include "Platform/KVSecureStore.h"
#include "Platform/KVSocialLogin.h"
#include "Platform/KVUrlOpener.h"
#include "Platform/KVUserDefaults.h"

namespace kv {

// Everything the client needs of the system, in one context the host installs
// once. The client's singletons read from Platform::current(); tests install a
// fresh test context (Platform/KVTestPlatform.h) before each test.
class Platform {
 public:
  Platform();
  virtual ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // Makes the context current (the previous one, if any, is reset first).
  static Platform& install(std::unique_ptr<Platform> platform);
  // The installed context; without one, a desktop context with default folders
  // is installed on first use.
  static Platform& current();
  static bool isInstalled();
  // Resets every singleton of the client (through the hooks below), then drops
  // the installed context with its queue, transport and stores.
  static void resetForTesting();
  // A singleton registers here, once, how to forget itself.
  static void addResetHook(std::function<void()> hook);

  MainQueue& mainQueue() { return *queue; }
  Clock& clock() { return *clockSlot; }
  RandomSource& random() { return *randomSlot; }
  Logger& logger() { return *loggerSlot; }
  HttpTransport& transport() { return *transportSlot; }
  SecureStore& secureStore() { return *secureStoreSlot; }
  UserDefaults& userDefaults() { return *userDefaultsSlot; }
  NotificationCenter& notificationCenter() { return *notificationSlot; }
  UrlOpener& urlOpener() { return *urlOpenerSlot; }
  CookieStore& cookieStore() { return *cookieSlot; }
  SocialLoginClient& socialLoginClient() { return *socialSlot; }
  OAuthWebDialog& webDialog() { return *webDialogSlot; }
  const HostInfo& hostInfo() const { return host; }
  // Where the host's resources lie (kestrova.plist, the client's bundle folder).
  const std::string& resourceDir() const { return resources; }
  // The client's own folder (device id, defaults, secure files); "" keeps
  // nothing on disk.
  const std::string& stateDir() const { return state; }
  // The cache opened by that name (memory and, with a cache folder, disk).
  ObjectCache& objectCache(const std::string& name);

  void setClock(std::shared_ptr<Clock> value) { clockSlot = std::move(value); }
  void setRandom(std::shared_ptr<RandomSource> value) { randomSlot = std::move(value); }
  void setLogger(std::shared_ptr<Logger> value) { loggerSlot = std::move(value); }
  void setTransport(std::shared_ptr<HttpTransport> value) { transportSlot = std::move(value); }
  void setSecureStore(std::shared_ptr<SecureStore> value) { secureStoreSlot = std::move(value); }
  void setUserDefaults(std::shared_ptr<UserDefaults> value) { userDefaultsSlot = std::move(value); }
  void setNotificationCenter(std::shared_ptr<NotificationCenter> value) {
    notificationSlot = std::move(value);
  }
  void setUrlOpener(std::shared_ptr<UrlOpener> value) { urlOpenerSlot = std::move(value); }
  void setCookieStore(std::shared_ptr<CookieStore> value) { cookieSlot = std::move(value); }
  void setSocialLoginClient(std::shared_ptr<SocialLoginClient> value) { socialSlot = std::move(value); }
  void setWebDialog(std::shared_ptr<OAuthWebDialog> value) { webDialogSlot = std::move(value); }
  void setHostInfo(const HostInfo& value) { host = value; }
  void setResourceDir(const std::string& value) { resources = value; }
  void setStateDir(const std::string& value) { state = value; }
  // "" keeps caches in memory only.
  void setCacheDir(const std::string& value) { cacheFolder = value; }
  const std::string& cacheDir() const { return cacheFolder; }

 private:
  // Declared first: destroyed last, after the transport that posts into it.
  std::unique_ptr<MainQueue> queue;
  std::shared_ptr<Clock> clockSlot;
  std::shared_ptr<RandomSource> randomSlot;
  std::shared_ptr<Logger> loggerSlot;
  std::shared_ptr<SecureStore> secureStoreSlot;
  std::shared_ptr<UserDefaults> userDefaultsSlot;
  std::shared_ptr<NotificationCenter> notificationSlot;
  std::shared_ptr<UrlOpener> urlOpenerSlot;
  std::shared_ptr<CookieStore> cookieSlot;
  std::shared_ptr<SocialLoginClient> socialSlot;
  std::shared_ptr<OAuthWebDialog> webDialogSlot;
  std::shared_ptr<HttpTransport> transportSlot;
  HostInfo host;
  std::string resources;
  std::string state;
  std::string cacheFolder;
  std::mutex cacheMutex;
  std::map<std::string, std::unique_ptr<ObjectCache>> caches;
};

}  // namespace kv
