/*
 * Keeps one scheduled notification and the icon badge together in a single stored record. Each
 * change reads the whole record, edits its own keys and writes everything back, so scheduling
 * leaves the badge alone and the reverse. The presence of fireDate is what marks a notification as
 * scheduled.
 */
#include "Shell/LocalNotifications.h"

#include <climits>

#include "Shell/DataRecord.h"

namespace {

typedef DataRecord::Values Values;

// The end of the year 9999.
const long long LATEST_TIME = 253402300799LL;

// A damaged date reads as no notification at all: it pays nothing.
const DataRecord record("notifications", "The scheduled notification and the icon badge.",
                        {{"fireDate", 0, LATEST_TIME}, {"badge", INT_MIN, INT_MAX},
                         {"iconBadge", 0, INT_MAX}});

// The keys that make up the scheduled notification. iconBadge is left out on purpose, so
// cancelling or delivering does not touch the icon's badge.
const char* SCHEDULED_KEYS[] = {"fireDate",    "timeZone",  "alertBody",
                                "alertAction", "soundName", "badge"};

}  // namespace

LocalNotifications* LocalNotifications::instance() {
  static LocalNotifications* notifications = new LocalNotifications();
  return notifications;
}

void LocalNotifications::cancelAllLocalNotifications() {
  Values values = record.read();
  bool any = false;
  // The erase stands before the || so that it runs for every key; with any first, the loop would
  // stop erasing after its first hit.
  for (const char* key : SCHEDULED_KEYS) any = values.erase(key) > 0 || any;
  if (any) record.write(values);
}

bool LocalNotifications::scheduleLocalNotification(const LocalNotification& notification) {
  Values values = record.read();
  values["fireDate"] = std::to_string(notification.fireDate);
  values["timeZone"] = notification.timeZone;
  values["alertBody"] = notification.alertBody;
  values["alertAction"] = notification.alertAction;
  values["soundName"] = notification.soundName;
  values["badge"] = std::to_string(notification.applicationIconBadgeNumber);
  return record.write(values);
}

bool LocalNotifications::scheduled(LocalNotification& notification) const {
  Values values = record.read();
  // When nothing is scheduled the caller's notification is left unchanged.
  if (!values.count("fireDate")) return false;
  notification.fireDate = DataRecord::number(values, "fireDate");
  notification.timeZone = DataRecord::text(values, "timeZone");
  notification.alertBody = DataRecord::text(values, "alertBody");
  notification.alertAction = DataRecord::text(values, "alertAction");
  notification.soundName = DataRecord::text(values, "soundName");
  notification.applicationIconBadgeNumber = static_cast<int>(DataRecord::number(values, "badge"));
  return true;
}

bool LocalNotifications::takeDue(long long now, LocalNotification& notification) {
  // A fireDate equal to now counts as due. One that is still in the future has already been copied
  // into notification, so the caller must go by the result.
  if (!scheduled(notification) || notification.fireDate > now) return false;
  Values values = record.read();
  for (const char* key : SCHEDULED_KEYS) values.erase(key);
  // A notification that cannot be taken off would pay out again: refuse it.
  return record.write(values);
}

int LocalNotifications::applicationIconBadgeNumber() const {
  return static_cast<int>(DataRecord::number(record.read(), "iconBadge"));
}

void LocalNotifications::setApplicationIconBadgeNumber(int badge) {
  Values values = record.read();
  if (badge < 0) badge = 0;
  std::string value = std::to_string(badge);
  // Setting the same number again does not write the record. A negative badge such as -3 has
  // become 0 by now and is compared as "0".
  if (DataRecord::text(values, "iconBadge") == value) return;
  values["iconBadge"] = value;
  record.write(values);
}
