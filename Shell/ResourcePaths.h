#pragma once

#include <fstream>
#include <string>

// Turns short names into full paths. Game content lies in the bundle (our
// content folder) under "Content/" (files that exist once) and
// "Content-hires/" or "Content-lowres/" (pictures, sheets and levels); save
// files lie in the documents folder and end in ".dat".
class ResourcePaths {
 public:
  static ResourcePaths* instance();

  void setHiRes(bool hiRes);
  bool isHiRes() const { return hiRes; }
  void setBundlePath(const std::string& path);
  void setDocumentsPath(const std::string& path);
  const std::string& getBundlePath() const { return bundlePath; }
  const std::string& getDocumentsPath() const { return documentsPath; }

  // The full path of a content name; the empty text (and a log line) for a
  // name that would leave the content folder.
  std::string resolve(const std::string& name, bool plain = false) const;
  // The full path of a save name with "." and "dat" appended; the empty text
  // (and a log line) for a name that would leave the documents folder.
  std::string documentPath(const std::string& name) const;
  // Creates the documents folder when it is missing. False when it cannot be made.
  bool ensureDocumentsFolder() const;

  // A relative name that stays inside its folder: not empty, not absolute,
  // no ".." component.
  static bool isContainedName(const std::string& name);

 private:
  ResourcePaths();

  bool hiRes;
  std::string bundlePath;
  std::string documentsPath;
};

// Opens the path for reading in the caller's stream; true when that worked.
// Only a regular file is opened, never in a way that could wait; anything
// else standing there (a FIFO, a device, a folder) is refused with a log
// line saying what it is, and a missing file with none. So is a file larger
// than MAX_CONTENT_FILE_SIZE.
constexpr size_t MAX_CONTENT_FILE_SIZE = 256u << 20;
bool fileExists(std::ifstream& stream, const std::string& path);
