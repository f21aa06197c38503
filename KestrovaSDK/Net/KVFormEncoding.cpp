/*
 * Converts between parameter maps and URL-encoded form text. encode() writes each key and value
 * through percentEncode(), while decode() splits the text first and only then undoes the escapes.
 * No state is kept between calls.
 */
#include "Net/KVFormEncoding.h"

namespace kv {
namespace form {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned, so that c >> 4 stays within 0 to 15: byte 0xC3 gives "%C3", where a negative char
  // would index before the table.
  for (unsigned char c : text) {
    bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string encode(const KVParams& params) {
  std::string out;
  for (const auto& entry : params) {
    if (!out.empty()) out += '&';
    out += percentEncode(entry.first);
    out += '=';
    out += percentEncode(entry.second);
  }
  return out;
}

std::string percentDecode(const std::string& text, bool plusIsSpace) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+' && plusIsSpace) {
      // An escape that is cut short or not hex is copied as it stands: "%2G" stays "%2G".
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
               hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

KVParams decode(const std::string& text) {
  KVParams params;
  size_t start = 0;
  // With <=, an empty last piece gets one more turn, which the empty test skips.
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    std::string pair = text.substr(start, end - start);
    if (!pair.empty()) {
      // Split at the first '=' before decoding, so "k=a%26b=c" gives k the value "a&b=c".
      size_t eq = pair.find('=');
      std::string key = percentDecode(pair.substr(0, eq));
      std::string value = eq == std::string::npos ? "" : percentDecode(pair.substr(eq + 1));
      params[key] = value;
    }
    start = end + 1;
  }
  return params;
}

}  // namespace form
}  // namespace kv
