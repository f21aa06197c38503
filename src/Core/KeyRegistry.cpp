/*
 * Turns key lists into counts per name and adds, tests or spends such counts against the stored
 * ones.
 */
#include "Core/KeyRegistry.h"

KeyCounts parseKeyList(const std::string& keyList) {
  KeyCounts keys;
  size_t start = 0;
  // A start equal to the size is the empty piece after a trailing comma. "a,,b,a," gives a: 2 and
  // b: 1.
  while (start <= keyList.size()) {
    size_t end = keyList.find(',', start);
    if (end == std::string::npos) end = keyList.size();
    if (end > start) ++keys[keyList.substr(start, end - start)];
    start = end + 1;
  }
  return keys;
}

void KeyRegistry::addKeys(const std::string& keyList) {
  for (const auto& key : parseKeyList(keyList)) entries[key.first] += key.second;
}

bool KeyRegistry::containsKeys(const KeyCounts& keys) const {
  for (const auto& key : keys) {
    auto held = entries.find(key.first);
    if (held == entries.end() || held->second < key.second) return false;
  }
  return true;
}

bool KeyRegistry::useKeys(const KeyCounts& keys) {
  // Testing the whole map first ensures every lookup below succeeds and no count turns negative.
  if (!containsKeys(keys)) return false;
  for (const auto& key : keys) {
    auto held = entries.find(key.first);
    held->second -= key.second;
    if (held->second == 0) entries.erase(held);
  }
  return true;
}

int32_t KeyRegistry::count(const std::string& name) const {
  auto held = entries.find(name);
  return held == entries.end() ? 0 : held->second;
}
