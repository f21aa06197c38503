#pragma once

#include <string>

// A notification scheduled to invite the player back.
struct LocalNotification {
  long long fireDate = 0;  // seconds since the epoch
  std::string timeZone;    // "default": the machine's own
  std::string alertBody;
  std::string alertAction;
  std::string soundName;
  int applicationIconBadgeNumber = 0;
};

// The desktop's local notifications: the scheduled notification and the
// application's icon badge are kept in "notifications.dat" in the data
// folder. Nothing shows them while the game is not running; starting the
// game with --from-notification stands in for tapping a notification that
// is due.
class LocalNotifications {
 public:
  static LocalNotifications* instance();

  void cancelAllLocalNotifications();
  // Replaces what was scheduled: the game schedules one notification at a time.
  bool scheduleLocalNotification(const LocalNotification& notification);
  // The scheduled notification; false when none is.
  bool scheduled(LocalNotification& notification) const;
  // The scheduled notification when its time has come by now; it is taken
  // off the schedule (it has been delivered). False when none is due.
  bool takeDue(long long now, LocalNotification& notification);

  int applicationIconBadgeNumber() const;
  void setApplicationIconBadgeNumber(int badge);

 private:
  LocalNotifications() {}
};
