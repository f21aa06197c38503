/*
 * Turns colour text into a KVColor by dropping a leading "#", doubling three digits into six and
 * joining pairs into channel values, giving up at the first character that is no hexadecimal
 * digit.
 */
#include "UI/KVHexColor.h"

namespace kv {

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<KVColor> parseHexColor(const std::string& text, float alpha) {
  std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
  if (digits.size() != 6) return std::nullopt;
  int v[6];
  for (size_t i = 0; i < 6; ++i) {
    v[i] = hexDigit(digits[i]);
    if (v[i] < 0) return std::nullopt;
  }
  // "#f80" becomes "ff8800", so the channels are 255, 136 and 0, or 1, 0.533 and 0.
  return KVColor::rgb((v[0] * 16 + v[1]) / 255.0f, (v[2] * 16 + v[3]) / 255.0f, (v[4] * 16 + v[5]) / 255.0f, alpha);
}

}  // namespace kv
