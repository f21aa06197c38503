#include "Shell/LocalNotifications.h"

#include <cstdlib>
#include <map>

#include "Misc/DataFile.h"
#include "Misc/Log.h"
#include "Shell/ResourcePaths.h"

namespace {

typedef std::map<std::string, std::string> Values;

std::string recordPath() {
  if (ResourcePaths::instance()->getDocumentsPath().empty()) return std::string();
  return ResourcePaths::instance()->documentPath("notifications");
}

Values readRecord() {
  Values values;
  std::string path = recordPath();
  if (!path.empty()) DataFile::readKeyValues(path, values);
  return values;
}

bool writeRecord(const Values& values) {
  std::string path = recordPath();
  std::string error = "there is no data folder";
  if (!path.empty() &&
      DataFile::writeKeyValues(path, "The scheduled notification and the icon badge.", values, error))
    return true;
  Log::plain("Could not write the notification record: %s", error.c_str());
  return false;
}

long long number(const Values& values, const char* key) {
  auto it = values.find(key);
  return it == values.end() ? 0 : std::strtoll(it->second.c_str(), nullptr, 10);
}

std::string text(const Values& values, const char* key) {
  auto it = values.find(key);
  return it == values.end() ? std::string() : it->second;
}

const char* SCHEDULED_KEYS[] = {"fireDate", "timeZone", "alertBody", "alertAction", "soundName",
                                "badge"};

}  // namespace

LocalNotifications* LocalNotifications::instance() {
  static LocalNotifications* notifications = new LocalNotifications();
  return notifications;
}

void LocalNotifications::cancelAllLocalNotifications() {
  Values values = readRecord();
  bool any = false;
  for (const char* key : SCHEDULED_KEYS) any = values.erase(key) > 0 || any;
  if (any) writeRecord(values);
}

bool LocalNotifications::scheduleLocalNotification(const LocalNotification& notification) {
  Values values = readRecord();
  values["fireDate"] = std::to_string(notification.fireDate);
  values["timeZone"] = notification.timeZone;
  values["alertBody"] = notification.alertBody;
  values["alertAction"] = notification.alertAction;
  values["soundName"] = notification.soundName;
  values["badge"] = std::to_string(notification.applicationIconBadgeNumber);
  return writeRecord(values);
}

bool LocalNotifications::scheduled(LocalNotification& notification) const {
  Values values = readRecord();
  if (!values.count("fireDate")) return false;
  notification.fireDate = number(values, "fireDate");
  notification.timeZone = text(values, "timeZone");
  notification.alertBody = text(values, "alertBody");
  notification.alertAction = text(values, "alertAction");
  notification.soundName = text(values, "soundName");
  notification.applicationIconBadgeNumber = static_cast<int>(number(values, "badge"));
  return true;
}

bool LocalNotifications::takeDue(long long now, LocalNotification& notification) {
  if (!scheduled(notification) || notification.fireDate > now) return false;
  Values values = readRecord();
  for (const char* key : SCHEDULED_KEYS) values.erase(key);
  // A notification that cannot be taken off would pay out again: refuse it.
  return writeRecord(values);
}

int LocalNotifications::applicationIconBadgeNumber() const {
  return static_cast<int>(number(readRecord(), "iconBadge"));
}

void LocalNotifications::setApplicationIconBadgeNumber(int badge) {
  Values values = readRecord();
  if (badge < 0) badge = 0;
  std::string value = std::to_string(badge);
  if (text(values, "iconBadge") == value) return;
  values["iconBadge"] = value;
  writeRecord(values);
}
