/*
 * Creates a uniquely named folder, writes files below it and deletes the whole tree on
 * destruction; an empty folder string marks a failed creation, which leaves nothing to delete.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/quarvl-test-XXXXXX";
  // mkdtemp replaces the X characters in place, so it gets the string's own writable buffer.
  char* made = mkdtemp(&pattern[0]);
  folder = made ? std::string(made) : std::string();
}

TempDir::~TempDir() {
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::filesystem::path path = std::filesystem::path(folder) / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}
