#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace kv {

// Opens an address with the system (the desktop's browser). Every address it
// gets comes from the service, so implementations check it first.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Whether the address has an allowed scheme, a host and only URL characters.
  virtual bool canOpen(const std::string& url) const;
  // True when the opener was started.
  virtual bool open(const std::string& url) = 0;
  // Schemes opened (lower case); http and https unless changed.
  std::set<std::string> allowedSchemes{"http", "https"};
};

// Starts "xdg-open" with posix_spawnp and an argument list, never a shell.
class XdgUrlOpener : public UrlOpener {
 public:
  ~XdgUrlOpener() override;
  bool open(const std::string& url) override;
  std::string program = "xdg-open";

 private:
  void reapFinished();
  std::vector<int> children;
};

// Records the addresses asked for (tests).
class RecordingUrlOpener : public UrlOpener {
 public:
  bool open(const std::string& url) override;
  std::vector<std::string> opened() const;
  // What open() answers for an allowed address.
  bool answer = true;

 private:
  mutable std::mutex mutex;
  std::vector<std::string> urls;
};

}  // namespace kv
