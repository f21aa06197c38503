#include "Shell/DataRecord.h"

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
  if (!file.empty()) DataFile::readKeyValues(file, values);
  return values;
}

bool DataRecord::write(const Values& values) const {
  std::string file = path();
  std::string error = "there is no data folder";
  if (!file.empty() && DataFile::writeKeyValues(file, comment, values, error)) return true;
  Log::plain("Could not write %s.dat: %s", name.c_str(), error.c_str());
  return false;
}

long long DataRecord::number(const Values& values, const char* key) {
  auto it = values.find(key);
  return it == values.end() ? 0 : std::strtoll(it->second.c_str(), nullptr, 10);
}

std::string DataRecord::text(const Values& values, const char* key) {
  auto it = values.find(key);
  return it == values.end() ? std::string() : it->second;
}
