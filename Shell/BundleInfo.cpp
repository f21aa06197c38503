/*
 * Looks up a key by reading Info.ini from the top on every call, so the first matching line wins
 * and nothing is cached.
 */
#include "Shell/BundleInfo.h"

#include <fstream>

#include "Shell/ResourcePaths.h"

namespace {

std::string trim(const std::string& text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

namespace BundleInfo {

std::string value(const std::string& key, const std::string& fallback) {
  const std::string& bundle = ResourcePaths::instance()->getBundlePath();
  std::ifstream file;
  fileExists(file, (bundle.empty() ? std::string() : bundle + "/") + "Info.ini");
  std::string line;
  while (file.is_open() && std::getline(file, line)) {
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // Splitting at the first '=' keeps later ones: "a = b=c" gives "b=c". An empty value is
    // returned as such, not replaced by the fallback.
    if (trim(line.substr(0, equals)) == key) return trim(line.substr(equals + 1));
  }
  return fallback;
}

}  // namespace BundleInfo
