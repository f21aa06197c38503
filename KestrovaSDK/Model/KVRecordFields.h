#pragma once

#include <optional>
#include <string>

#include "Net/KVJson.h"

namespace kv {

// Reading and writing the optional fields of the client's records: a text
// member is there only when the service sent text; a field that is not set
// is left out of the record's map.
namespace record {

inline std::optional<std::string> text(const Json& attributes, const char* key) {
  if (!jsonHasText(attributes, key)) return std::nullopt;
  return jsonText(attributes, key);
}

template <typename T>
void put(Json& map, const char* key, const std::optional<T>& value) {
  if (value) map[key] = *value;
}

}  // namespace record
}  // namespace kv
