#pragma once

#include <map>
#include <string>

namespace kv {

// The parameters of a request: text by key, kept in ascending byte order of
// the keys (the order the signature needs).
using KVParams = std::map<std::string, std::string>;

namespace form {

// Percent-encodes every byte but RFC 3986's unreserved characters
// (letters, digits, '-', '.', '_', '~'): a space is "%20", '+' is "%2B".
std::string percentEncode(const std::string& text);
// key=value pairs joined by '&', keys and values percent-encoded.
std::string encode(const KVParams& params);
// The other way: "%XX" and '+' (a space) decoded; a later same key wins.
KVParams decode(const std::string& text);
std::string percentDecode(const std::string& text, bool plusIsSpace = true);

}  // namespace form
}  // namespace kv
