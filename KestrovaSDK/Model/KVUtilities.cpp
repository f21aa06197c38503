/*
 * Turns raw values into what records and screens need: durations into short texts, query strings
 * and addresses into checked or decoded forms, and colours and random numbers into display values.
 * Nearly all of it is pure computation; the one piece of state kept here is the localisation
 * lookup, which the duration texts pass through. Functions that need the clock or the random
 * source fetch the value from the platform and hand it to a sibling that takes it as an argument,
 * so the arithmetic can be run with fixed inputs.
 */
#include "Model/KVUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Net/KVRestClient.h"
#include "Platform/KVPlatform.h"

namespace kv {

namespace {

std::function<std::string(const std::string&)>& localizer() {
  static std::function<std::string(const std::string&)> lookup;
  return lookup;
}

// Fills the first "%u" of a (possibly host-translated) format with n. The
// format is never handed to printf: a translation table is outside data.
std::string fillCount(const std::string& format, std::uint64_t n) {
  // Only the first "%u" is replaced, and a translation without one comes back as it is, with no
  // number in it.
  std::string text = format;
  std::size_t at = text.find("%u");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
  return text;
}

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool isEmailLocalChar(char c) {
  return isAsciiLetter(c) || isAsciiDigit(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

bool isEmailDomainChar(char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '.' || c == '-'; }

// Gives -1 for a character that is no hex digit, which percentDecode takes as a broken escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Checks each sequence by its lead byte, its continuation bytes and the code point they make.
// Overlong forms, surrogates and values above 0x10FFFF fail: the bytes C0 80 decode to 0, which is
// below the smallest two-byte value 0x80.
bool isUtf8(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t extra;
    std::uint32_t code;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    // i + extra is the index of the sequence's last byte, so a text cut off in the middle of a
    // character fails before anything past its end is read.
    if (i + extra >= n) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const unsigned char t = static_cast<unsigned char>(text[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      code = (code << 6) | (t & 0x3F);
    }
    // Indexed by the number of continuation bytes; entry 0 is a filler, since single bytes have
    // already been passed over above.
    static const std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

float clampUnit(float v) { return std::isnan(v) ? 0.0f : std::min(1.0f, std::max(0.0f, v)); }

// Rounds to the nearest step: 0.5 gives 127.5 and so 128. NaN counts as 0, and values outside 0 to
// 1 are clamped first, so the cast fits.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clampUnit(v) * 255.0f)); }

}  // namespace

// --- texts -------------------------------------------------------------------

std::string KVUtilities::humanIntervalForSeconds(std::int64_t s) {
  struct Row {
    std::int64_t bound;
    const char* text;
    std::int64_t divisor;  // 0: a fixed text
  };
  // The bounds are inclusive and must stay in ascending order, because the first row that is not
  // exceeded wins. 2700 seconds gives "45 mins" and 2701 gives "1 hour"; 5443200 passes the weeks
  // row and gives 5443200 / 2592000 = 2, "2 months".
  static const Row rows[] = {
      {59, "", 0},
      {119, "1 min", 0},
      {2700, "%u mins", 60},
      {5400, "1 hour", 0},
      {10799, "2 hours", 0},
      {82799, "%u hours", 3600},
      {129599, "1 day", 0},
      {259199, "2 days", 0},
      {604799, "%u days", 86400},
      {950399, "1 week", 0},
      {1209599, "2 weeks", 0},
      {5443199, "%u weeks", 604800},
      {49247999, "%u months", 2592000},
      {63071999, "1 year", 0},
  };
  if (s < 0) return "";
  for (const Row& row : rows) {
    if (s > row.bound) continue;
    // Returns before the lookup, so the host's table is not asked to translate an empty text.
    if (row.text[0] == '\0') return "";
    if (row.divisor == 0) return localized(row.text);
    return fillCount(localized(row.text), static_cast<std::uint64_t>(s / row.divisor));
  }
  // Reached from 63072000 seconds on, which is exactly 2 years of 365 days, so the count here is
  // at least 2.
  return fillCount(localized("%u years"), static_cast<std::uint64_t>(s / 31536000));
}

std::string KVUtilities::humanIntervalBetween(std::optional<KVDate> date, KVDate now) {
  if (!date) return humanIntervalForSeconds(0);
  const double seconds = std::trunc(*date - now);
  if (std::isnan(seconds)) return "";
  // Casting a double that does not fit into an int64 is undefined. The largest int64 would round
  // up to 2^63 as a double, one too many, while half of it rounds to 2^62 and fits.
  const double limit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
  return humanIntervalForSeconds(static_cast<std::int64_t>(std::max(-limit, std::min(limit, seconds))));
}

std::string KVUtilities::humanIntervalSinceDate(std::optional<KVDate> date) {
  return humanIntervalBetween(date, Platform::current().clock().now());
}

void KVUtilities::setLocalizer(std::function<std::string(const std::string&)> lookup) {
  localizer() = std::move(lookup);
}

std::string KVUtilities::localized(const std::string& english) {
  const auto& lookup = localizer();
  return lookup ? lookup(english) : english;
}

std::string KVUtilities::validUrl(const std::string& text) {
  if (text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0) return text;
  return "https://" + text;
}

bool KVUtilities::isValidEmail(const std::string& text) {
  // Splitting at the first "@" is enough: a second one lands in the domain, where
  // isEmailDomainChar refuses it.
  const std::size_t at = text.find('@');
  if (at == std::string::npos || at == 0) return false;
  for (std::size_t i = 0; i < at; ++i)
    if (!isEmailLocalChar(text[i])) return false;
  const std::string domain = text.substr(at + 1);
  for (char c : domain)
    if (!isEmailDomainChar(c)) return false;
  // The top level holds only letters, so it starts after the last dot.
  const std::size_t dot = domain.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  const std::size_t topLength = domain.size() - dot - 1;
  if (topLength < 2 || topLength > 4) return false;
  return std::all_of(domain.begin() + static_cast<std::ptrdiff_t>(dot) + 1, domain.end(), isAsciiLetter);
}

std::string KVUtilities::base64EncodedStringFromData(const std::vector<std::uint8_t>& data) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < data.size(); i += 3) {
    const std::size_t left = data.size() - i;
    // Packs up to three bytes into 24 bits, with absent ones as zero, and reads them back six bits
    // at a time. The single byte 0x4D gives the indexes 19 and 16 and then two pads: "TQ==".
    const std::uint32_t group = (std::uint32_t{data[i]} << 16) | (left > 1 ? std::uint32_t{data[i + 1]} << 8 : 0) |
                                (left > 2 ? std::uint32_t{data[i + 2]} : 0);
    out += alphabet[(group >> 18) & 63];
    out += alphabet[(group >> 12) & 63];
    out += left > 1 ? alphabet[(group >> 6) & 63] : '=';
    out += left > 2 ? alphabet[group & 63] : '=';
  }
  return out;
}

std::string KVUtilities::base64EncodedStringFromData(const std::string& bytes) {
  return base64EncodedStringFromData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::optional<std::string> KVUtilities::percentDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text, so a trailing "%" or "%4" makes the whole text
    // undecodable.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // Checked on the finished bytes, because one character may be spread over several escapes, as in
  // "%C3%A9".
  if (!isUtf8(out)) return std::nullopt;
  return out;
}

std::string KVUtilities::percentEncodePathSegment(const std::string& text) {
  return KVRestClient::pathSegment(text);
}

std::map<std::string, std::string> KVUtilities::parseQueryString(const std::optional<std::string>& text) {
  std::map<std::string, std::string> pairs;
  if (!text) return pairs;
  std::string query = *text;
  // The search resumes after the "&" just written, so each entity is unescaped once: "&amp;amp;"
  // becomes "&amp;" and stays so.
  for (std::size_t at = query.find("&amp;"); at != std::string::npos; at = query.find("&amp;", at + 1))
    query.replace(at, 5, "&");
  std::size_t start = 0;
  // An end equal to the size still yields one last, possibly empty piece; start then moves past
  // the size and ends the loop. Empty pieces hold no "=" and are skipped.
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string piece = query.substr(start, end - start);
    start = end + 1;
    const std::size_t eq = piece.find('=');
    if (eq == std::string::npos) continue;
    const std::size_t second = piece.find('=', eq + 1);
    const auto key = percentDecode(piece.substr(0, eq));
    // In "a=1=2" eq is 1 and second is 3, so the length is 3 - 1 - 1 = 1 and the value is "1".
    const auto value = percentDecode(piece.substr(eq + 1, second == std::string::npos ? std::string::npos : second - eq - 1));
    if (!key || !value) continue;
    pairs[*key] = *value;
  }
  return pairs;
}

// --- colours and numbers -----------------------------------------------------

KVColor KVUtilities::colorByChangingAlpha(const KVColor& color, float alpha) {
  const auto& c = color.components;
  if (c.size() >= 3) return KVColor::rgb(c[0], c[1], c[2], alpha);
  if (!c.empty()) return KVColor::rgb(c[0], c[0], c[0], alpha);
  return KVColor::rgb(0.0f, 0.0f, 0.0f, alpha);
}

KVRgbaImage KVUtilities::imageWithColor(const KVColor& color) {
  const auto& c = color.components;
  // Two components are a grey with alpha and four or more end in alpha; one or three have none and
  // count as opaque. No components at all give opaque black.
  const float alpha = c.size() == 2 || c.size() >= 4 ? c.back() : 1.0f;
  const KVColor rgb = colorByChangingAlpha(color, alpha);
  KVRgbaImage image;
  image.width = 1;
  image.height = 1;
  for (float v : rgb.components) image.pixels.push_back(toByte(v));
  return image;
}

float KVUtilities::randomFloatFrom(float a, float b, std::uint32_t random31) {
  // The mask keeps 31 bits, so r runs from 0 to just below 1: 0x40000000 gives 0.5, which between
  // 0.1 and 1.0 makes 0.55. Narrowing to float can still round the result up to b.
  const double r = static_cast<double>(random31 & 0x7FFFFFFFu) / 2147483648.0;
  return static_cast<float>(a + (b - a) * r);
}

float KVUtilities::randomFloatBetween(float a, float b) {
  return randomFloatFrom(a, b, Platform::current().random().nextU32() >> 1);
}

KVFadeBounce KVUtilities::fadeBounceFrom(std::uint32_t durationRandom31, std::uint32_t delayRandom31) {
  KVFadeBounce fade;
  fade.fadeDuration = randomFloatFrom(0.1f, 1.0f, durationRandom31);
  fade.fadeDelay = randomFloatFrom(0.1f, 1.0f, delayRandom31);
  return fade;
}

KVFadeBounce KVUtilities::fadeBounce() {
  // The draws are separate statements because C++ leaves the order of evaluating call arguments
  // open; this way the duration takes the first number.
  const std::uint32_t duration = Platform::current().random().nextU32() >> 1;
  const std::uint32_t delay = Platform::current().random().nextU32() >> 1;
  return fadeBounceFrom(duration, delay);
}

}  // namespace kv
