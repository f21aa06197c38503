#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace kv {

struct Cookie {
  std::string name;
  std::string value;
  std::string domain;
  std::string path = "/";
};

// The shared HTTP cookie store. The transport never turns on a cookie engine,
// so on the desktop it holds only what a host or a web dialog put there.
class CookieStore {
 public:
  std::vector<Cookie> cookies() const;
  void add(const Cookie& cookie);
  // Removes the cookies of that name, domain and path.
  void remove(const Cookie& cookie);
  // Removes every cookie whose domain contains the text; returns how many.
  size_t removeWhereDomainContains(const std::string& text);

 private:
  mutable std::mutex mutex;
  std::vector<Cookie> jar;
};

}  // namespace kv
