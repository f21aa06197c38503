#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Model/KVColor.h"

namespace kv {

// A point in time: seconds since 1970-01-01 00:00:00 UTC.
using KVDate = double;

// The shake the account screen plays when a check-in fails: the view moves
// by -dx and +dx points along x, reversing, `repeatCount` times.
struct KVShakeAnimation {
  float dx = 5.0f;
  double duration = 0.07;
  int repeatCount = 2;
  bool autoreverses = true;
};

// How one subview fades and bounces in: its alpha goes from 0 back to what it
// was over `fadeDuration` seconds after `fadeDelay` seconds, while its scale
// runs through `bounceScales` over `bounceDuration` seconds.
struct KVFadeBounce {
  double fadeDelay = 0.0;
  double fadeDuration = 0.0;
  std::vector<float> bounceScales{0.5f, 1.2f, 0.9f, 1.0f};
  double bounceDuration = 0.6;
};

// The title label that screens put in their navigation bar.
struct KVTitleStyle {
  bool bold = true;
  float fontSize = 20.0f;
  bool clearBackground = true;
};

// The helpers the client's records, services and screens share. Only class
// operations: there are no instances.
class KVUtilities {
 public:
  KVUtilities() = delete;

  // --- device facts ---------------------------------------------------------

  // The model name of a machine identifier ("iPad2,4" → "iPad 2 (WiFi)",
  // "x86_64" → "Simulator"); an unknown identifier comes back unchanged.
  static std::string modelName(const std::string& machine);
  // The model name of this machine (the host facts' machine field).
  static std::string deviceModel();

  // The device identifier, made once and kept in the client's state folder
  // (in memory for the process when the client keeps nothing on disk).
  static std::string deviceId();
  // A new random device identifier: a version-4 UUID in upper-case hex with
  // hyphens, from the system's entropy.
  static std::string makeDeviceId();
  // The device identifier kept in `folder` ("device-id"): read when it is
  // there and well formed, otherwise made anew and written (0600, through a
  // temporary file). When it cannot be written the new one is still returned.
  static std::string deviceIdInFolder(const std::string& folder);
  // Whether `text` is an upper-case UUID with hyphens, as device ids are.
  static bool isDeviceId(const std::string& text);

  // The client's resource folder, "KestrovaSDK.bundle" in the host's
  // resource folder; the themes load their files from it.
  static std::string frameworkBundle();

  // --- texts ----------------------------------------------------------------

  // The time left until a date `seconds` ahead, as a short text ("45 mins",
  // "2 hours", "3 months"); "" under a minute and for past dates. The texts
  // pass through the localisation hook.
  static std::string humanIntervalForSeconds(std::int64_t seconds);
  // The time left from `now` until `date`; an absent date counts as now.
  static std::string humanIntervalBetween(std::optional<KVDate> date, KVDate now);
  // The time left from now (the platform's clock) until `date`.
  static std::string humanIntervalSinceDate(std::optional<KVDate> date);

  // The host's localisation table: a lookup from the English text (or
  // format) to the host's; a text the table lacks is returned unchanged. The
  // default is no table. An empty function restores the default.
  static void setLocalizer(std::function<std::string(const std::string&)> lookup);
  static std::string localized(const std::string& english);

  // An address with a scheme: "http://" and "https://" addresses come back
  // as they are, anything else gets "https://" in front.
  static std::string validUrl(const std::string& text);

  // Whether the whole text looks like an e-mail address (local part, "@",
  // domain with a top level of 2 to 4 letters).
  static bool isValidEmail(const std::string& text);

  // Standard Base64 with padding and no line breaks.
  static std::string base64EncodedStringFromData(const std::vector<std::uint8_t>& data);
  static std::string base64EncodedStringFromData(const std::string& bytes);

  // The pairs of a URL query ("a=1&amp;b=2"): keys and values percent-decoded
  // as UTF-8 ('+' stays '+'); the value is the text between the first and a
  // second '='; a piece without '=' or with a broken escape is skipped; a
  // later key replaces an earlier one. No text gives an empty map.
  static std::map<std::string, std::string> parseQueryString(const std::optional<std::string>& text);

  // Percent-decodes UTF-8 text; none when an escape is broken or the result
  // is not UTF-8.
  static std::optional<std::string> percentDecode(const std::string& text);
  // Percent-encodes one path segment: everything but the unreserved
  // characters (letters, digits, '-', '.', '_', '~') becomes %XX.
  static std::string percentEncodePathSegment(const std::string& text);

  // --- colours and numbers --------------------------------------------------

  // The RGB colour with the red, green and blue of `color` (a grey spreads
  // its level over all three) and the given alpha.
  static KVColor colorByChangingAlpha(const KVColor& color, float alpha);
  // A 1 × 1 picture filled with the colour.
  static KVRgbaImage imageWithColor(const KVColor& color);

  // a + (b − a) × random31 / 2^31, with random31 a 31-bit random number.
  static float randomFloatFrom(float a, float b, std::uint32_t random31);
  // The same with a number of the platform's random source.
  static float randomFloatBetween(float a, float b);

  // --- animations the screens play ------------------------------------------

  static KVShakeAnimation shakeAnimation() { return KVShakeAnimation{}; }
  // The fade and bounce of a subview, its delay and duration from two 31-bit
  // random numbers, each giving a time from 0.1 to 1.0 seconds (the duration
  // is drawn first).
  static KVFadeBounce fadeBounceFrom(std::uint32_t durationRandom31, std::uint32_t delayRandom31);
  // One subview's fade and bounce with numbers of the platform's random source.
  static KVFadeBounce fadeBounce();
  static KVTitleStyle titleStyle() { return KVTitleStyle{}; }
};

}  // namespace kv
