/*
 * Holds one process-wide signed-in user in memory and mirrors it in the secure store as a JSON
 * map. A record arrives through makeCurrent, or through currentUser, which turns to the stored map
 * when the slot is empty; save writes the map back and logout clears both places. One mutex guards
 * the slot and is held just to read or swap the pointer, so store access runs outside it. The
 * access token source asks currentUser on each call, so a change of user takes effect without
 * installing it again.
 */
#include "Model/KVUser.h"

#include <mutex>

#include "Model/KVFacebookService.h"
#include "Model/KVRecordFields.h"
#include "Net/KVRestClient.h"
#include "Platform/KVPlatform.h"

namespace kv {

namespace {

std::mutex& currentMutex() {
  static std::mutex mutex;
  return mutex;
}

// A local static is built at first use, so code that runs during static initialisation can reach
// it too.
std::shared_ptr<KVUser>& currentSlot() {
  static std::shared_ptr<KVUser> current;
  return current;
}

// The first call also registers a reset hook, which empties the slot under the same mutex.
void setCurrent(std::shared_ptr<KVUser> user) {
  static std::once_flag hooked;
  std::call_once(hooked, [] {
    Platform::addResetHook([] {
      std::lock_guard<std::mutex> lock(currentMutex());
      currentSlot().reset();
    });
  });
  std::lock_guard<std::mutex> lock(currentMutex());
  currentSlot() = std::move(user);
}

bool hasText(const std::optional<std::string>& text) { return text && !text->empty(); }

const bool tokenSourceInstalled = (KVUser::installAccessTokenSource(), true);

}  // namespace

void KVUser::installAccessTokenSource() {
  // Set anew each time, so that a source another part put there in between
  // does not stay.
  KVRestClient::setAccessTokenSource([] {
    const auto user = KVUser::currentUser();
    return user && user->access_token() ? *user->access_token() : std::string();
  });
}

KVUser::KVUser(const Json& attributes)
    : emailVerified_(jsonBool(attributes, "email_verified")),
      userId_(record::text(attributes, "userId")),
      email_(record::text(attributes, "email")),
      accessToken_(record::text(attributes, "access_token")),
      accessTokenExpires_(jsonNumber(attributes, "access_token_expires")),
      authProvider_(record::text(attributes, "auth_provider")),
      authProviderToken_(record::text(attributes, "auth_provider_token")),
      authProviderTokenExpires_(jsonNumber(attributes, "auth_provider_token_expires")) {}

std::shared_ptr<KVUser> KVUser::makeCurrent(const Json& attributes) {
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<KVUser> user(new KVUser(attributes));
  setCurrent(user);
  return user;
}

std::shared_ptr<KVUser> KVUser::currentUser() {
  {
    // The block releases the lock before makeCurrent below, which takes the same non-recursive
    // mutex through setCurrent; holding it on would deadlock.
    std::lock_guard<std::mutex> lock(currentMutex());
    if (currentSlot()) return currentSlot();
  }
  const auto stored = Platform::current().secureStore().read(kKeychainService, kStoredKey);
  if (!stored || !stored->is_object()) return nullptr;
  if (jsonText(*stored, "access_token").empty()) return nullptr;
  auto user = makeCurrent(*stored);
  // toDictionary writes no password key, so saving replaces the stored record with one that lacks
  // it.
  if (stored->contains("password")) user->save();
  return user;
}

bool KVUser::isEmailSessionValid() const { return hasText(email_) && emailVerified_; }

bool KVUser::isSocialSessionValid() const {
  if (!hasText(authProviderToken_)) return false;
  // The comparison is strict: a token whose expiry equals the current time has expired.
  return !authProviderTokenExpires_ || *authProviderTokenExpires_ > Platform::current().clock().now();
}

bool KVUser::isSessionValid() const {
  return (isSocialSessionValid() || isEmailSessionValid()) && hasText(accessToken_);
}

Json KVUser::toDictionary() const {
  Json map = Json::object();
  record::put(map, "userId", userId_);
  record::put(map, "email", email_);
  map["email_verified"] = emailVerified_;
  record::put(map, "access_token", accessToken_);
  record::put(map, "access_token_expires", accessTokenExpires_);
  record::put(map, "auth_provider", authProvider_);
  record::put(map, "auth_provider_token", authProviderToken_);
  record::put(map, "auth_provider_token_expires", authProviderTokenExpires_);
  return map;
}

bool KVUser::save() const {
  const bool saved = Platform::current().secureStore().write(kKeychainService, kStoredKey, toDictionary());
  if (!saved) Platform::current().logger().log("Could not save the user in the secure store");
  return saved;
}

bool KVUser::logout() {
  KVFacebookService::sharedInstance()->closeSession();
  setCurrent(nullptr);
  // The result speaks of the stored record alone, not of how the social session ended.
  return Platform::current().secureStore().remove(kKeychainService, kStoredKey);
}

}  // namespace kv
