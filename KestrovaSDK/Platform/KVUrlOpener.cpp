/*
 * Checks an address, then hands it to an external program or, in the recording opener, adds it to
 * a list. Both open() methods ask canOpen() first, so an address that fails it starts no process
 * and is not recorded. The spawning opener doesn't wait for its program: it keeps the process ids
 * and collects those that have ended at the next open() and on destruction.
 */
#include "Platform/KVUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

namespace kv {

namespace {

const size_t MAX_URL_LENGTH = 4096;

// The characters RFC 3986 allows in a URI: unreserved, reserved and '%'.
bool isUrlCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // strchr also matches the terminating null, so '\0' has to be ruled out first.
  return c != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

}  // namespace

bool UrlOpener::canOpen(const std::string& url) const {
  if (url.empty() || url.size() > MAX_URL_LENGTH) return false;
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!ok) return false;
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  if (allowedSchemes.count(scheme) == 0) return false;
  if ((scheme == "http" || scheme == "https") &&
      (url.compare(colon, 3, "://") != 0 || colon + 3 >= url.size() || url[colon + 3] == '/'))
    return false;  // no host
  for (char c : url) {
    if (!isUrlCharacter(c)) return false;
  }
  return true;
}

XdgUrlOpener::~XdgUrlOpener() { reapFinished(); }

void XdgUrlOpener::reapFinished() {
  for (auto it = children.begin(); it != children.end();) {
    int status = 0;
    // With WNOHANG a child still running gives 0 and stays listed; an ended child or an error
    // drops the id.
    if (waitpid(*it, &status, WNOHANG) != 0) {
      it = children.erase(it);
    } else {
      ++it;
    }
  }
}

bool XdgUrlOpener::open(const std::string& url) {
  reapFinished();
  if (!canOpen(url)) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::string programCopy = program;
  std::string urlCopy = url;
  char* argv[] = {&programCopy[0], &urlCopy[0], nullptr};
  pid_t pid = 0;
  int status = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (status != 0) return false;
  children.push_back(pid);
  return true;
}

bool RecordingUrlOpener::open(const std::string& url) {
  if (!canOpen(url)) return false;
  std::lock_guard<std::mutex> lock(mutex);
  urls.push_back(url);
  return answer;
}

std::vector<std::string> RecordingUrlOpener::opened() const {
  std::lock_guard<std::mutex> lock(mutex);
  return urls;
}

}  // namespace kv
