/*
 * Keeps cookies in a vector behind one mutex, with name, domain and path together as a cookie's
 * identity.
 */
#include "Platform/KVCookieStore.h"

#include <algorithm>

namespace kv {

std::vector<Cookie> CookieStore::cookies() const {
  std::lock_guard<std::mutex> lock(mutex);
  return jar;
}

void CookieStore::add(const Cookie& cookie) {
  // An older cookie of the same identity goes first, so the new value replaces it. remove locks
  // the same non-recursive mutex, so it must return before the lock below is taken.
  remove(cookie);
  std::lock_guard<std::mutex> lock(mutex);
  jar.push_back(cookie);
}

void CookieStore::remove(const Cookie& cookie) {
  std::lock_guard<std::mutex> lock(mutex);
  jar.erase(std::remove_if(jar.begin(), jar.end(),
                           [&](const Cookie& c) {
                             return c.name == cookie.name && c.domain == cookie.domain &&
                                    c.path == cookie.path;
                           }),
            jar.end());
}

// This is a plain substring test, so an empty text matches every cookie and empties the jar.
size_t CookieStore::removeWhereDomainContains(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex);
  size_t before = jar.size();
  jar.erase(std::remove_if(jar.begin(), jar.end(),
                           [&](const Cookie& c) { return c.domain.find(text) != std::string::npos; }),
            jar.end());
  return before - jar.size();
}

}  // namespace kv
