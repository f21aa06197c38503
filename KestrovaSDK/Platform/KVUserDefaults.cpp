#include "Platform/KVUserDefaults.h"

#include "Platform/KVFiles.h"

namespace kv {

UserDefaults::UserDefaults(std::string file) : path(std::move(file)) {
  if (path.empty()) return;
  auto text = files::read(path);
  if (!text) return;
  auto loaded = nlohmann::json::parse(*text, nullptr, false);
  if (loaded.is_object()) values = loaded;
}

std::optional<nlohmann::json> UserDefaults::value(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex);
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return *it;
}

double UserDefaults::doubleValue(const std::string& key, double fallback) const {
  auto v = value(key);
  return v && v->is_number() ? v->get<double>() : fallback;
}

std::string UserDefaults::stringValue(const std::string& key) const {
  auto v = value(key);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

bool UserDefaults::setValue(const std::string& key, const nlohmann::json& value) {
  std::lock_guard<std::mutex> lock(mutex);
  values[key] = value;
  return save();
}

bool UserDefaults::remove(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex);
  values.erase(key);
  return save();
}

bool UserDefaults::save() {
  if (path.empty()) return true;
  auto slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !files::makeDirectories(path.substr(0, slash), 0700))
    return false;
  return files::writeAtomically(path, values.dump(2), 0600);
}

}  // namespace kv
