#pragma once

#include <map>
#include <string>

// The properties of a TMX level or object: name -> text, in name order. An
// object's map is its object group's properties overridden by its own. Values
// are compared exactly and case-sensitively; indexing a missing name reads
// (and inserts) the empty text.
typedef std::map<std::string, std::string> PropertyMap;

// The value of a property, or the fallback when the map does not have it.
inline std::string propertyOr(const PropertyMap& properties, const std::string& name,
                              const std::string& fallback) {
  auto found = properties.find(name);
  return found == properties.end() ? fallback : found->second;
}
