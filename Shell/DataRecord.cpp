/*
 * Loads and saves a small key=value record, checking the declared number ranges on reading but not
 * on writing. path() is empty without a data folder, which makes read() give no values and write()
 * fail. Problems are logged and never thrown from here; a file that is merely missing is not
 * logged.
 */
#include "Shell/DataRecord.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "Misc/DataFile.h"
#include "Misc/Log.h"
#include "Shell/ResourcePaths.h"

std::string DataRecord::path() const {
  if (ResourcePaths::instance()->getDocumentsPath().empty()) return std::string();
  return ResourcePaths::instance()->documentPath(name);
}

DataRecord::Values DataRecord::read() const {
  Values values;
  std::string file = path();
  if (file.empty()) return values;
  std::string reason;
  bool missing = false;
  std::string bytes;
  if (!DataFile::read(file, bytes, 64 * 1024, &missing, &reason)) {
    if (!missing) Log::plain("Cannot read %s.dat: %s; it starts afresh", name.c_str(), reason.c_str());
    return values;
  }
  DataFile::parseKeyValues(bytes, values);
  for (const Range& range : ranges) {
    auto found = values.find(range.key);
    long long value = 0;
    // A missing key is no damage; number() later gives 0 for it.
    if (found == values.end() || parseNumber(found->second, range.min, range.max, value)) continue;
    Log::plain("%s.dat is damaged: \"%s\" holds \"%s\", not a whole number from %lld to %lld; "
               "it starts afresh",
               name.c_str(), range.key, found->second.substr(0, 40).c_str(), range.min, range.max);
    // One bad number discards all the values, so callers never see a half-valid record.
    values.clear();
    break;
  }
  return values;
}

bool DataRecord::write(const Values& values) const {
  std::string file = path();
  // This text is logged when path() is empty and no write is tried.
  std::string error = "there is no data folder";
  if (!file.empty() && DataFile::writeKeyValues(file, comment, values, error)) return true;
  Log::plain("Could not write %s.dat: %s", name.c_str(), error.c_str());
  return false;
}

bool DataRecord::parseNumber(const std::string& text, long long min, long long max,
                             long long& value) {
  // strtoll would skip leading blanks and accept "+5"; this check refuses both.
  if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) return false;
  char* end = nullptr;
  errno = 0;
  long long parsed = std::strtoll(text.c_str(), &end, 10);
  // "12x" stops before the end, and "-" alone converts nothing; errno was cleared because strtoll
  // sets it only on failure.
  if (errno == ERANGE || *end != '\0' || end == text.c_str()) return false;
  if (parsed < min || parsed > max) return false;
  value = parsed;
  return true;
}

long long DataRecord::number(const Values& values, const char* key) {
  auto it = values.find(key);
  long long value = 0;
  if (it == values.end()) return 0;
  return parseNumber(it->second, LLONG_MIN, LLONG_MAX, value) ? value : 0;
}

std::string DataRecord::text(const Values& values, const char* key) {
  auto it = values.find(key);
  return it == values.end() ? std::string() : it->second;
}
