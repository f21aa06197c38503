/*
 * Checks a link, starts the opener program on it without waiting, and keeps the process id until
 * that child has been reaped. Each open first collects the children that have finished, and
 * waitForChildren blocks until the rest are done.
 */
#include "Shell/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "Misc/Log.h"

extern char** environ;

namespace {

const size_t MAX_URL_LENGTH = 2048;

bool startsWithIgnoringCase(const std::string& text, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = text[i];
    // Only the text is lowered, so the prefix must be given in lower case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The characters RFC 3986 allows in a URI: unreserved, reserved and '%'.
bool isUrlCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // strchr also finds the terminator of the list, so a null character has to be excluded
  // separately.
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

}  // namespace

UrlOpener* UrlOpener::instance() {
  static UrlOpener* opener = new UrlOpener();
  return opener;
}

bool UrlOpener::isAllowed(const std::string& url) {
  if (url.empty() || url.size() > MAX_URL_LENGTH) return false;
  size_t hostStart;
  if (startsWithIgnoringCase(url, "https://")) {
    hostStart = 8;
  } else if (startsWithIgnoringCase(url, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  if (hostStart >= url.size() || url[hostStart] == '/') return false;  // no host
  for (char c : url) {
    if (!isUrlCharacter(c)) return false;
  }
  return true;
}

bool UrlOpener::open(const std::string& url) {
  // Done even when the link is then refused; otherwise finished openers would stay behind as
  // zombies.
  reapFinished();
  if (!isAllowed(url)) {
    Log::plain("Refused to open a link that is not a plain http or https address");
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener reads nothing from us.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::string programCopy = program;
  std::string urlCopy = url;
  // argv needs writable strings, hence the copies, and must end with a null pointer.
  char* argv[] = {&programCopy[0], &urlCopy[0], nullptr};
  pid_t pid = 0;
  int status = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so strerror gets status and not errno.
  if (status != 0) {
    Log::plain("Could not start %s to open the link: %s", program.c_str(), std::strerror(status));
    return false;
  }
  children.push_back(pid);
  Log::plain("Opening %s", url.c_str());
  return true;
}

void UrlOpener::reapFinished() {
  for (auto it = children.begin(); it != children.end();) {
    int status = 0;
    pid_t done = waitpid(*it, &status, WNOHANG);
    // ECHILD means there is no such child left to wait for, so its entry goes too. A result of 0
    // means it is still running.
    if (done == *it || (done < 0 && errno == ECHILD)) {
      it = children.erase(it);
    } else {
      ++it;
    }
  }
}

void UrlOpener::waitForChildren() {
  for (pid_t pid : children) {
    int status = 0;
    // A signal can interrupt the wait, which is then started again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  children.clear();
}
