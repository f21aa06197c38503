#pragma once

#include <string>

// Text for the JSON lines of the local records (analytics, posts).
namespace JsonText {

// The text as a quoted JSON string. Quotes, backslashes and control
// characters are escaped; bytes that are not valid UTF-8 become U+FFFD.
std::string quoted(const std::string& text);

// The time as "2024-05-01T12:00:00Z" (UTC).
std::string isoTime(long long secondsSinceEpoch);

}  // namespace JsonText
