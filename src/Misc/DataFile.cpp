#include "Misc/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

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

}  // namespace

namespace DataFile {

bool writeAtomically(const std::string& path, const std::string& bytes, std::string& error) {
  if (path.empty()) {
    error = "no file name";
    return false;
  }
  std::string pattern = path + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = writeAll(fd, bytes) && fsync(fd) == 0;
  int savedErrno = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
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
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

bool appendLine(const std::string& path, const std::string& text, std::string& error) {
  std::string line = text + "\n";
  int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = writeAll(fd, line);
  int savedErrno = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) error = std::strerror(savedErrno);
  return ok;
}

bool read(const std::string& path, std::string& bytes, size_t maxBytes, bool* missing) {
  if (missing) *missing = false;
  bytes.clear();
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    if (missing) *missing = errno == ENOENT || errno == ENOTDIR;
    return false;
  }
  char buffer[8192];
  bool ok = true;
  while (true) {
    size_t n = std::fread(buffer, 1, sizeof buffer, file);
    if (n == 0) {
      ok = !std::ferror(file);
      break;
    }
    if (bytes.size() + n > maxBytes) {
      ok = false;
      break;
    }
    bytes.append(buffer, n);
  }
  std::fclose(file);
  if (!ok) bytes.clear();
  return ok;
}

bool readKeyValues(const std::string& path, std::map<std::string, std::string>& values) {
  values.clear();
  std::string bytes;
  if (!read(path, bytes, 64 * 1024)) return false;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return true;
}

bool writeKeyValues(const std::string& path, const std::string& comment,
                    const std::map<std::string, std::string>& values, std::string& error) {
  auto clean = [](std::string text, bool key) {
    std::string out;
    for (char c : text) {
      if (c == '\n' || c == '\r' || (key && c == '=')) continue;
      out += c;
    }
    return out;
  };
  std::string bytes = "# " + clean(comment, false) + "\n";
  for (const auto& entry : values)
    bytes += clean(entry.first, true) + "=" + clean(entry.second, false) + "\n";
  return writeAtomically(path, bytes, error);
}

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace DataFile
