/*
 * Holds one campaign record and converts it to and from JSON, and works out when the campaign
 * ends. The texts sit in one array indexed by TextField, so the constructor and toDictionary walk
 * the same key table. encode wraps the record for the cache and decode unwraps it, giving null for
 * anything else. humanTimeLeft passes the parsed end time on to the utilities.
 */
#include "Model/KVPromo.h"
#include "Model/KVRecordFields.h"

#include <cctype>

namespace kv {

// The order must match the TextField enum, because the index is the only link: entry 3,
// "deep_link", is DeepLink. An enum value added without a key here would leave a null key.
const char* const KVPromo::kTextKeys[TextFieldCount] = {
    "token", "campaign_type", "public_url", "deep_link",   "app_store_url",     "app_store_id", "header",
    "title", "description",   "message",    "image_url",   "feature_unique_id", "ends_at",
};

KVPromo::KVPromo(const Json& attributes)
    : popup_(jsonBool(attributes, "popup")),
      crossPromotion_(jsonBool(attributes, "cross_promotion")),
      usageLeft_(jsonInt(attributes, "usage_left")),
      maxPopup_(jsonInt(attributes, "max_popup")),
      popupCount_(jsonInt(attributes, "popup_count")) {
  for (int field = 0; field < TextFieldCount; ++field) texts_[field] = record::text(attributes, kTextKeys[field]);
}

std::shared_ptr<KVPromo> KVPromo::initWithAttributes(const Json& attributes) {
  return std::make_shared<KVPromo>(attributes);
}

Json KVPromo::toDictionary() const {
  Json map = Json::object();
  for (int field = 0; field < TextFieldCount; ++field) record::put(map, kTextKeys[field], texts_[field]);
  map["popup"] = popup_;
  map["cross_promotion"] = crossPromotion_;
  map["max_popup"] = maxPopup_;
  map["popup_count"] = popupCount();
  map["usage_left"] = usageLeft_;
  return map;
}

Json KVPromo::encode() const { return Json{{"promoDict", toDictionary()}}; }

std::shared_ptr<KVPromo> KVPromo::decode(const Json& stored) {
  const Json& record = jsonMember(stored, "promoDict");
  if (!record.is_object()) return nullptr;
  return initWithAttributes(record);
}

std::optional<KVDate> KVPromo::parseEndsAt(const std::string& text) {
  // Exactly "yyyy/MM/dd HH:mm:ssZ", every field in range.
  static const char pattern[] = "dddd/dd/dd dd:dd:ddZ";
  // The size of the pattern counts its closing null, hence the minus one: 20 characters are
  // required.
  if (text.size() != sizeof(pattern) - 1) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return std::nullopt;
  }
  // std::stoi cannot throw here, because the loop above has accepted nothing but digits at these
  // places.
  const auto number = [&](std::size_t at, std::size_t length) { return std::stoi(text.substr(at, length)); };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
  static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Must come before the table lookup below, which uses month - 1 as its index.
  if (month < 1 || month > 12) return std::nullopt;
  const int lastDay = monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
  if (day < 1 || day > lastDay || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  // Days from 1970-01-01 of a date of the proleptic Gregorian calendar.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = y / 400;
  const int yearOfEra = y - era * 400;
  // Counts from 1 March, so that a leap day falls at the end of the year: 1 March gives 0 and 1
  // February 337.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 2024/03/01 the era is 5 and the day of the era 8766, so 730485 + 8766 - 719468 = 19783
  // days.
  const long long days = static_cast<long long>(era) * 146097 + dayOfEra - 719468;
  return static_cast<KVDate>(days * 86400 + hour * 3600 + minute * 60 + second);
}

std::string KVPromo::humanTimeLeft() const {
  return KVUtilities::humanIntervalSinceDate(parseEndsAt(endsAt()));
}

}  // namespace kv
