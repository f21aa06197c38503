/*
 * Reads, appends to, replaces and sets aside files, and stores key=value settings on top of that.
 * Reads and appends open through openRegular, which turns away anything but a regular file; whole
 * files are written under a temporary name and renamed into place. Kept copies get the first free
 * name of a numbered series. The helpers leave errno set for their callers, which save it before
 * any cleanup call can overwrite it.
 */
#include "Misc/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>  // renameat2
#include <cstring>
#include <vector>

namespace {

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// One write may take only part of the bytes, so the loop goes on from where it stopped; a call
// broken off by a signal is repeated.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// What stands at a path that is not a regular file, for log lines.
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "not a regular file";
}

// The first free name of the numbered series.
std::string candidate(const std::string& stem, const std::string& suffix, int number) {
  return number == 1 ? stem + suffix : stem + "." + std::to_string(number) + suffix;
}

// Bounds the search for a free name. With stem "save" and suffix ".bad" the series runs save.bad,
// save.2.bad, up to save.1000.bad.
const int MAX_KEPT_COPIES = 1000;

// Renames without replacing: false with EEXIST when the name is taken.
bool renameNoReplace(const std::string& from, const std::string& to) {
  // The kernel tests the name and renames in one step, so no other process can take the name in
  // between.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link fails on a taken name too.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  // The old name goes only after the new one exists, so the file has a name at every moment.
  unlink(from.c_str());
  return true;
}

}  // namespace

namespace DataFile {

int openRegular(const std::string& path, int flags, std::string& reason, int* openErrno) {
  // Without O_NONBLOCK, opening a FIFO to read would wait until a writer came; O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    int failure = errno;
    if (openErrno) *openErrno = failure;
    // The path is looked at again only to word the reason better: a FIFO nobody reads fails to
    // open for writing, and is then reported as a FIFO.
    struct stat info;
    bool other = stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
    reason = other ? std::string("it is ") + kindOf(info.st_mode) : std::string(std::strerror(failure));
    return -1;
  }
  struct stat info;
  // Asks the descriptor, not the path, so the answer is about the file that was really opened.
  bool known = fstat(fd, &info) == 0;
  if (!known || !S_ISREG(info.st_mode)) {
    reason = !known ? std::string(std::strerror(errno)) : std::string("it is ") + kindOf(info.st_mode);
    close(fd);
    return -1;
  }
  // The flag was needed for the open alone; callers get a descriptor with ordinary blocking reads
  // and writes.
  int status = fcntl(fd, F_GETFL);
  if (status >= 0) fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

bool writeAtomically(const std::string& path, const std::string& bytes, std::string& error) {
  if (path.empty()) {
    error = "no file name";
    return false;
  }
  // The temporary file lies in the target's own folder, since rename cannot cross file systems.
  std::string pattern = path + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  // The bytes must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  bool ok = writeAll(fd, bytes) && fsync(fd) == 0;
  int savedErrno = errno;
  // close can still report a failed write, but an earlier error keeps its own errno.
  if (close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  // Replaces the old file in one step: a reader opens either the old content or the new.
  if (ok && rename(name.data(), path.c_str()) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    unlink(name.data());
    error = std::strerror(savedErrno);
    return false;
  }
  // Make the rename itself durable.
  int folder = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  // The new file is already in place, so a failure here does not make the result false.
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

bool appendLine(const std::string& path, const std::string& text, std::string& error) {
  // Text and line end are joined first so that they normally go out in a single write, which
  // O_APPEND puts at the end of the file.
  std::string line = text + "\n";
  int fd = openRegular(path, O_WRONLY | O_APPEND | O_CREAT, error);
  if (fd < 0) return false;
  bool ok = writeAll(fd, line);
  int savedErrno = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) error = std::strerror(savedErrno);
  return ok;
}

bool read(const std::string& path, std::string& bytes, size_t maxBytes, bool* missing,
          std::string* reason) {
  if (missing) *missing = false;
  bytes.clear();
  std::string why;
  int openErrno = 0;
  int fd = openRegular(path, O_RDONLY, why, &openErrno);
  if (fd < 0) {
    // ENOTDIR means that a part of the path is not a folder, so nothing can stand there either.
    // Every other failure leaves missing false, and the caller can tell an absent file from an
    // unreadable one.
    if (missing) *missing = openErrno == ENOENT || openErrno == ENOTDIR;
    if (reason) *reason = why;
    return false;
  }
  char buffer[8192];
  bool ok = true;
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      why = std::strerror(errno);
      break;
    }
    if (n == 0) break;
    // Tested before appending, so bytes never grows past the limit; a file of exactly maxBytes
    // passes.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      ok = false;
      why = "it is larger than " + std::to_string(maxBytes) + " bytes";
      break;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  if (!ok) {
    // A failed read hands back nothing instead of the part read so far.
    bytes.clear();
    if (reason) *reason = why;
  }
  return ok;
}

bool moveAside(const std::string& path, const std::string& stem, const std::string& suffix,
               std::string& kept, std::string& error) {
  for (int number = 1; number <= MAX_KEPT_COPIES; ++number) {
    kept = candidate(stem, suffix, number);
    if (renameNoReplace(path, kept)) return true;
    // Only a taken name leads on to the next number; any other error would meet each name alike.
    if (errno != EEXIST) {
      error = std::strerror(errno);
      return false;
    }
  }
  error = "every name for a kept copy is taken";
  return false;
}

bool writeAside(const std::string& bytes, const std::string& stem, const std::string& suffix,
                std::string& kept, std::string& error) {
  // Written whole under a temporary name first, then given a free name.
  std::string temporary = stem + suffix + ".new";
  if (!writeAtomically(temporary, bytes, error)) return false;
  if (moveAside(temporary, stem, suffix, kept, error)) return true;
  // No free name was found or the rename failed, so the temporary file must not stay behind.
  unlink(temporary.c_str());
  return false;
}

bool readKeyValues(const std::string& path, std::map<std::string, std::string>& values) {
  values.clear();
  std::string bytes;
  // A file over 64 KiB counts as unreadable, and values stays empty.
  if (!read(path, bytes, 64 * 1024)) return false;
  parseKeyValues(bytes, values);
  return true;
}

void parseKeyValues(const std::string& bytes, std::map<std::string, std::string>& values) {
  values.clear();
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    // Files with CRLF line ends read the same as those with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    // Split at the first '=', so "a=b=c" gives key "a" and value "b=c". When a key comes twice,
    // the later line wins.
    values[line.substr(0, equals)] = line.substr(equals + 1);
  }
}

bool writeKeyValues(const std::string& path, const std::string& comment,
                    const std::map<std::string, std::string>& values, std::string& error) {
  // A line break inside a text would start a new line when read back, and '=' in a key would move
  // the split, so both are dropped; a value keeps its '='.
  auto clean = [](std::string text, bool key) {
    std::string out;
    for (char c : text) {
      if (c == '\n' || c == '\r' || (key && c == '=')) continue;
      out += c;
    }
    return out;
  };
  std::string bytes = "# " + clean(comment, false) + "\n";
  // The map is sorted by key, so equal values give the same bytes each time.
  for (const auto& entry : values)
    bytes += clean(entry.first, true) + "=" + clean(entry.second, false) + "\n";
  return writeAtomically(path, bytes, error);
}

// A path that ends in a slash gives the empty text.
std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace DataFile
