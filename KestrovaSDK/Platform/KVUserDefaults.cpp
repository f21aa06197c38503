/*
 * Keeps preferences in one JSON object that is read at the first access and written back whole
 * after each change. The public accessors take the mutex before load() or save(), which rely on it
 * being held.
 */
#include "Platform/KVUserDefaults.h"

#include "Platform/KVFiles.h"
#include "Platform/KVStateFile.h"

namespace kv {

UserDefaults::UserDefaults(std::string file) : path(std::move(file)) {}

void UserDefaults::load() const {
  if (loaded) return;
  // Set before reading, so a file that can't be used is not tried again.
  loaded = true;
  if (path.empty()) return;
  if (auto stored = stateFile::read(path, stateFile::Holds::object)) values = std::move(*stored);
}

std::optional<nlohmann::json> UserDefaults::value(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex);
  load();
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return *it;
}

double UserDefaults::doubleValue(const std::string& key, double fallback) const {
  // value() locks the mutex itself, so it must not be held here.
  auto v = value(key);
  return v && v->is_number() ? v->get<double>() : fallback;
}

std::string UserDefaults::stringValue(const std::string& key) const {
  auto v = value(key);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

bool UserDefaults::setValue(const std::string& key, const nlohmann::json& value) {
  std::lock_guard<std::mutex> lock(mutex);
  load();
  // The change stays in memory even when save() fails and false is returned.
  values[key] = value;
  return save();
}

bool UserDefaults::remove(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex);
  load();
  values.erase(key);
  return save();
}

bool UserDefaults::save() {
  if (path.empty()) return true;
  auto slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !files::makeDirectories(path.substr(0, slash), 0700))
    return false;
  return stateFile::write(path, values.dump(2), 0600);
}

}  // namespace kv
