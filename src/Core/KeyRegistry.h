#pragma once

#include <cstdint>
#include <map>
#include <string>

// Name -> how many times the key list names it. A key list is a text of names
// separated by ","; empty pieces are dropped and nothing else is trimmed, so
// blanks belong to the names and a name that repeats counts each time.
typedef std::map<std::string, int32_t> KeyCounts;

KeyCounts parseKeyList(const std::string& keyList);

// The keys and named items a level holds, with their counts, through which
// objects unlock one another. Names are compared byte by byte; no name has a
// meaning of its own here.
class KeyRegistry {
 public:
  // Each name of the list in order: count 1 when absent, else one more.
  void addKeys(const std::string& keyList);
  // True when the registry holds every name of the map at least as often.
  bool containsKeys(const KeyCounts& keys) const;
  // All or nothing: when containsKeys holds, takes the counts away (a name
  // whose count reaches 0 goes) and answers true; else changes nothing.
  bool useKeys(const KeyCounts& keys);

  int32_t count(const std::string& name) const;
  // Stores an entry as it is (the level state file restores counts this way).
  void set(const std::string& name, int32_t count) { entries[name] = count; }
  void clear() { entries.clear(); }
  // In ascending byte order of the names.
  const KeyCounts& getEntries() const { return entries; }

 private:
  KeyCounts entries;
};
