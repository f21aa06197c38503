#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with all its
// content when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return folder; }
  std::string file(const std::string& name) const { return folder + "/" + name; }
  // Writes the bytes to a file inside the folder (sub-folders are made).
  void write(const std::string& name, const std::string& bytes) const;

 private:
  std::string folder;
};
