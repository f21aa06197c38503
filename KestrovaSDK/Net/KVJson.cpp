/*
 * Parses JSON behind a depth check and reads typed values from the tree, where a value of the
 * wrong kind gives a default instead of an exception. The typed readers look members up with
 * jsonMember(), which returns one shared null for an absent key, so a converter only has to test
 * the kind. Integers pass through clampToInt32() in the end, whether they came as numbers or as
 * text.
 */
#include "Net/KVJson.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace kv {

namespace {

// The limits are tested before the cast, because casting an out-of-range floating value to int32_t
// is undefined. NaN would pass both comparisons, so it is caught first. 3000000000 gives
// 2147483647.
int32_t clampToInt32(long double value) {
  if (std::isnan(static_cast<double>(value))) return 0;
  if (value >= static_cast<long double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<long double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// One constant null for the process, so that jsonMember() can return a reference even when it
// finds nothing.
const Json& nullJson() {
  static const Json value;
  return value;
}

}  // namespace

bool nestedWithin(const std::string& text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the string
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Counted on opening: with a limit of 2, "[[1]]" passes and "[[[1]]]" stops at its third
      // bracket.
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::optional<Json> parseJson(const std::string& text, std::string* problem) {
  // The parser itself keeps its place in a stack of its own, but the tree it
  // would build is copied and written recursively: measure first.
  if (!nestedWithin(text)) {
    if (problem) *problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  // The false turns parser exceptions off; malformed text then comes back as a discarded value.
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) {
    if (problem) *problem = "not valid JSON";
    return std::nullopt;
  }
  // The text "null" ends here too, as a present value that is null, so callers must tell it from
  // no value.
  return value;
}

// The reference points into the object passed in, so it must not outlive that object.
const Json& jsonMember(const Json& object, const std::string& key) {
  if (!object.is_object()) return nullJson();
  auto it = object.find(key);
  if (it == object.end()) return nullJson();
  return *it;
}

// True also for a key whose value is null, which jsonMember() cannot tell from an absent one.
bool jsonHas(const Json& object, const std::string& key) {
  return object.is_object() && object.contains(key);
}

Json jsonObject(const Json& value) { return value.is_object() ? value : Json::object(); }

Json jsonArray(const Json& value) { return value.is_array() ? value : Json::array(); }

std::string jsonText(const Json& object, const std::string& key) {
  const Json& value = jsonMember(object, key);
  return value.is_string() ? value.get<std::string>() : std::string();
}

bool jsonHasText(const Json& object, const std::string& key) {
  return jsonMember(object, key).is_string();
}

int32_t leadingInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long double value = 0;
  bool any = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    any = true;
    // Digits past this bound are skipped but not added. The value is then far above the 32-bit
    // range already, so the clamp gives the same result however long the text is.
    if (value < 1e12L) value = value * 10 + (text[i] - '0');
    ++i;
  }
  if (!any) return 0;
  return clampToInt32(negative ? -value : value);
}

int32_t jsonIntValue(const Json& value, int32_t fallback) {
  if (value.is_number_integer()) {
    // Unsigned values are read as such: 18446744073709551615 taken as int64_t would turn into -1
    // instead of clamping to the maximum.
    if (value.is_number_unsigned()) return clampToInt32(value.get<uint64_t>());
    return clampToInt32(value.get<int64_t>());
  }
  if (value.is_number_float()) return clampToInt32(std::trunc(value.get<double>()));
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) return leadingInt(value.get<std::string>());
  return fallback;
}

int32_t jsonInt(const Json& object, const std::string& key, int32_t fallback) {
  return jsonIntValue(jsonMember(object, key), fallback);
}

bool jsonBoolValue(const Json& value, bool fallback) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0.0;
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    // Text decides by its first character after blanks, one sign and zeros: " +007" stops at '7'
    // and is true, while "0", "no" and "" are false. The fallback is not used for text.
    if (i >= text.size()) return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
  }
  return fallback;
}

bool jsonBool(const Json& object, const std::string& key, bool fallback) {
  return jsonBoolValue(jsonMember(object, key), fallback);
}

std::optional<double> jsonNumber(const Json& object, const std::string& key) {
  const Json& value = jsonMember(object, key);
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    char* end = nullptr;
    double parsed = std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when it converts nothing, so "abc" gives none rather than 0,
    // while "12.5kg" gives 12.5.
    if (end == text.c_str()) return std::nullopt;
    return parsed;
  }
  return std::nullopt;
}

}  // namespace kv
