#include "Shell/ResourcePaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Misc/DataFile.h"
#include "Misc/Log.h"

namespace {

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool makeFolder(const std::string& path) {
  if (path.empty()) return false;
  struct stat info;
  if (stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeFolder(path.substr(0, slash))) return false;
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

ResourcePaths* ResourcePaths::instance() {
  static ResourcePaths* paths = new ResourcePaths();
  return paths;
}

ResourcePaths::ResourcePaths() : hiRes(false) {}

void ResourcePaths::setHiRes(bool value) { hiRes = value; }
void ResourcePaths::setBundlePath(const std::string& path) { bundlePath = path; }
void ResourcePaths::setDocumentsPath(const std::string& path) { documentsPath = path; }

bool ResourcePaths::isContainedName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

std::string ResourcePaths::resolve(const std::string& name, bool plain) const {
  if (!isContainedName(name)) {
    Log::game("Refused content name outside the content folder: \"%s\"", name.c_str());
    return std::string();
  }
  std::string relative;
  if (plain) {
    relative = "Content/" + name;
  } else if (hiRes) {
    relative = "Content-hires/" + name;
  } else {
    relative = "Content-lowres/" + name;
  }
  return joinPath(bundlePath, relative);
}

std::string ResourcePaths::documentPath(const std::string& name) const {
  if (!isContainedName(name) || name.find('/') != std::string::npos) {
    Log::game("Refused save name outside the documents folder: \"%s\"", name.c_str());
    return std::string();
  }
  return joinPath(documentsPath, name + "." + "dat");
}

bool ResourcePaths::ensureDocumentsFolder() const {
  if (makeFolder(documentsPath)) return true;
  Log::game("Could not create the documents folder %s", documentsPath.c_str());
  return false;
}

bool fileExists(std::ifstream& stream, const std::string& path) {
  if (path.empty()) return false;
  std::string reason;
  int openErrno = 0;
  int fd = DataFile::openRegular(path, O_RDONLY, reason, &openErrno);
  if (fd < 0) {
    // A missing file is the caller's to report; anything else standing there is said here.
    if (openErrno != ENOENT && openErrno != ENOTDIR) {
      Log::game("Cannot read the content file %s: %s", path.c_str(), reason.c_str());
    }
    return false;
  }
  // No content file of the game comes near this: a larger one is a damaged
  // or hostile folder, and would be read whole into memory.
  struct stat info;
  if (fstat(fd, &info) == 0 && static_cast<unsigned long long>(info.st_size) > MAX_CONTENT_FILE_SIZE) {
    Log::game("Cannot read the content file %s: it is larger than %zu bytes", path.c_str(),
              MAX_CONTENT_FILE_SIZE);
    close(fd);
    return false;
  }
  // The stream opens the file just checked through its descriptor, so that
  // a FIFO put in its place meanwhile is never opened; the path itself only
  // where /proc is missing.
  stream.open("/proc/self/fd/" + std::to_string(fd), std::ios::in | std::ios::binary);
  if (!stream.is_open()) stream.open(path.c_str(), std::ios::in | std::ios::binary);
  close(fd);
  return stream.is_open();
}
