/*
 * Wraps the POSIX file calls for the code that keeps state on disk. Failures come back as false or
 * an empty optional, not as exceptions. Reading checks a file's type and size before taking its
 * bytes, writing goes through a temporary file and a rename, and safeName with join turns free
 * text into a path inside a folder.
 */
#include "Platform/KVFiles.h"

#include "Net/KVFormEncoding.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace kv {
namespace files {

bool makeDirectories(const std::string& path, mode_t mode) {
  if (path.empty()) return false;
  std::string partial;
  size_t start = 0;
  // Each pass makes one more level: "/a/b" gives an empty prefix, which is skipped, then "/a",
  // then "/a/b". The last pass sets start to size + 1, which ends the loop.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    partial = path.substr(0, slash);
    if (!partial.empty() && ::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) return false;
    start = slash + 1;
  }
  struct stat info;
  // EEXIST is also what mkdir reports when a plain file has the name, so only this check proves
  // that the path is a folder.
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool writeAtomically(const std::string& path, const std::string& data, mode_t mode) {
  std::string pattern = path + ".tmp.XXXXXX";
  // mkstemp writes the chosen name over the X's, so it needs a writable buffer that ends in a null
  // byte.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  // mkstemp creates the file as 0600, and fchmod sets the exact mode whatever the umask is.
  bool ok = ::fchmod(fd, mode) == 0;
  size_t written = 0;
  while (ok && written < data.size()) {
    // write may take only part of the data, so the loop goes on from the count reached so far.
    ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    written += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  ok = ok && ::fsync(fd) == 0;
  // close stands first so that the descriptor is released even after an earlier failure.
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(name.data(), path.c_str()) == 0;
  if (!ok) ::unlink(name.data());
  return ok;
}

std::string kindOf(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

std::optional<std::string> read(const std::string& path, size_t maxBytes, std::string* problem) {
  if (problem) problem->clear();
  auto fail = [problem](const std::string& why) -> std::optional<std::string> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  auto cannotRead = [](int error) {
    return std::string("it cannot be read (") + std::strerror(error) + ")";
  };
  const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
  // Opening a FIFO waits for a writer, opening a device may do anything and
  // reading one may never end: look before opening, open without waiting,
  // and look again at what was opened in case it was swapped in between.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) {
    // A missing file is an ordinary result and leaves `problem` empty; other stat errors are
    // described.
    return errno == ENOENT ? std::nullopt : fail(cannotRead(errno));
  }
  if (!S_ISREG(info.st_mode)) return fail("it is " + kindOf(info.st_mode));
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return fail(tooLarge);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(cannotRead(errno));
  std::string why;
  if (::fstat(fd, &info) != 0) {
    why = cannotRead(errno);
  } else if (!S_ISREG(info.st_mode)) {
    why = "it is " + kindOf(info.st_mode);
  }
  std::string data;
  char buffer[8192];
  // `why` also controls the loop: setting it ends the reading, and control still passes through
  // the single close below.
  while (why.empty()) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    if (n < 0) {
      why = cannotRead(errno);
    } else if (data.size() + static_cast<size_t>(n) > maxBytes) {
      why = tooLarge;  // it grew while being read
    } else {
      data.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (!why.empty()) return fail(why);
  return data;
}

bool exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

bool remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::string safeName(const std::string& name) {
  // Percent-encoding leaves letters, digits, '-', '.', '_' and '~', and never '/'.
  std::string out = form::percentEncode(name);
  // The prefix turns "" into "%2E", "." into "%2E." and ".." into "%2E..". No other name can
  // collide with these, because a '%' in the input is itself encoded as "%25".
  if (out.empty() || out == "." || out == "..") out = "%2E" + out;
  return out;
}

std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace files
}  // namespace kv
