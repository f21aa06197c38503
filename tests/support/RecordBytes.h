#pragma once

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "Objects/GameObject.h"

// The saved record of a level object as bytes, read back, and the values at
// byte offsets, for tests of the records' layout and of damaged values.
namespace record {

inline std::string save(GameObject* object) {
  std::ostringstream out;
  object->saveState(out);
  return out.str();
}

inline void load(GameObject* object, const std::string& bytes) {
  std::istringstream in(bytes);
  object->loadState(in);
}

inline double doubleAt(const std::string& bytes, size_t offset) {
  double v;
  std::memcpy(&v, bytes.data() + offset, 8);
  return v;
}

inline void putDouble(std::string& bytes, size_t offset, double v) {
  std::memcpy(&bytes[offset], &v, 8);
}

}  // namespace record
