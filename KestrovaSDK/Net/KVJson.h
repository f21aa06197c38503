#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kv {

using Json = nlohmann::json;

// Reading the service's JSON by the client's rules: a value of the wrong kind
// reads as empty (never an exception), integers and numbers may also come as
// text holding one, and truth values as booleans or numbers (non-zero is true).

// The deepest nesting of arrays and objects the client reads. No answer of
// the service and no file of its own comes near it; deeper text is refused
// before any of it is built, so nothing that copies, compares or writes a
// tree (all recursive) ever meets one deeper than this.
constexpr int kMaxJsonDepth = 256;

// The text, or none for malformed JSON or JSON nested deeper than
// kMaxJsonDepth; then `problem`, when given, says which ("not valid JSON",
// "nested deeper than 256 levels"). Never throws, never recurses.
std::optional<Json> parseJson(const std::string& text, std::string* problem = nullptr);
// Whether no array or object of the text lies deeper than the limit
// (counted outside strings; exact for every text that is valid JSON).
bool nestedWithin(const std::string& text, int limit = kMaxJsonDepth);

// The member of an object; null when the value is not an object or has no such key.
const Json& jsonMember(const Json& object, const std::string& key);
bool jsonHas(const Json& object, const std::string& key);

// The value itself when it is an object (an array), else an empty one.
Json jsonObject(const Json& value);
Json jsonArray(const Json& value);

// Text members: the text, or "" when absent or not text.
std::string jsonText(const Json& object, const std::string& key);
// Whether the member is present as text.
bool jsonHasText(const Json& object, const std::string& key);

// Integer members: a JSON number (truncated toward zero, clamped to 32 bits)
// or text that begins with an integer (leading blanks, an optional sign,
// digits; clamped); anything else, or absent, gives the fallback.
int32_t jsonInt(const Json& object, const std::string& key, int32_t fallback = 0);
int32_t jsonIntValue(const Json& value, int32_t fallback = 0);
// The leading integer of a text ("12abc" gives 12, "x" gives 0), clamped.
int32_t leadingInt(const std::string& text);

// Truth members: a boolean, or a number (non-zero is true), or text read the
// way a number's text is ("1", "true", "YES"); anything else is the fallback.
bool jsonBool(const Json& object, const std::string& key, bool fallback = false);
bool jsonBoolValue(const Json& value, bool fallback = false);

// Number members: a JSON number, or text that begins with a number.
std::optional<double> jsonNumber(const Json& object, const std::string& key);

}  // namespace kv
