/*
 * Turns the application's lifecycle calls into sound, notification, rating and reward actions.
 * Going to the background schedules the bonus notification, and coming back through it, at launch
 * or while running, leads to the reward alert. The alert's answer adds to pendingCoins, which
 * holds the reward until the game's content is loaded. The award is therefore tried twice, right
 * after the alert and again from gameStarted.
 */
#include "Shell/QuarvlAppDelegate.h"

#include <ctime>

#include "Misc/Log.h"
#include "Shell/Analytics.h"
#include "Shell/Game.h"
#include "Shell/LocalNotifications.h"
#include "Shell/Platform.h"
#include "Shell/RatingPrompt.h"
#include "Shell/ResourcePaths.h"
#include "Shell/SoundLifecycle.h"

QuarvlAppDelegate::QuarvlAppDelegate(SoundLifecycle* soundLifecycle)
    : sound(soundLifecycle ? soundLifecycle : SoundLifecycle::engine()),
      now([] { return static_cast<long long>(std::time(nullptr)); }),
      enteredBackground(false),
      pendingCoins(0) {
  RatingPrompt::instance()->setDaysUntilPrompt(3);
  RatingPrompt::instance()->setUsesUntilPrompt(5);
}

bool QuarvlAppDelegate::didFinishLaunching(const LaunchOptions& options) {
  Log::game("App launched");
  Analytics* analytics = Analytics::instance();
  analytics->enableCrashReporting();
  analytics->startSession(options.analyticsKey, ResourcePaths::instance()->getDocumentsPath());
  analytics->logEvent("gamelaunched", true);
  // Counts this launch before gameStarted asks isDue, so the current launch is part of the total.
  RatingPrompt::instance()->appLaunched(now());
  LocalNotifications::instance()->setApplicationIconBadgeNumber(0);
  if (options.fromLocalNotification) {
    LocalNotification notification;
    // The launch flag alone earns nothing: the alert also needs a due notification to take.
    if (LocalNotifications::instance()->takeDue(now(), notification)) {
      Log::plain("application: app laucnhed from local notification");
      showRewardAlert();
    } else {
      Log::plain("No bonus notification is due: starting as usual");
    }
  }
  return true;
}

void QuarvlAppDelegate::willResignActive() { sound->suspend(); }

void QuarvlAppDelegate::didBecomeActive() {
  // Clearing the flag here means that a tapped notification must be delivered before this call, or
  // didReceiveLocalNotification will not show the alert.
  enteredBackground = false;
  sound->resume();
}

void QuarvlAppDelegate::didEnterBackground() {
  enteredBackground = true;
  scheduleBonusNotification();
}

void QuarvlAppDelegate::willTerminate() { sound->stopMusic(); }

void QuarvlAppDelegate::didReceiveLocalNotification(const LocalNotification& notification,
                                                    bool applicationInactive) {
  // The bonus notification carries badge 1, so receiving it sets the badge to 0, also when the
  // application is active.
  LocalNotifications::instance()->setApplicationIconBadgeNumber(
      notification.applicationIconBadgeNumber - 1);
  if (!applicationInactive) return;
  Log::plain("application: didReceiveLocalNotification inactive:");
  if (enteredBackground) showRewardAlert();
}

void QuarvlAppDelegate::showRewardAlert() {
  Platform::MessageBox alert;
  alert.title = "You've got 200 bonus coins!";
  alert.message = "Help Tavor and Mikran save Xandrel.";
  alert.buttons = {"OK"};
  alertClicked(Platform::instance()->showMessageBox(alert));
}

void QuarvlAppDelegate::alertClicked(int) {
  pendingCoins += BONUS_COINS;
  awardPendingCoins();
}

void QuarvlAppDelegate::scheduleBonusNotification() {
  LocalNotifications* notifications = LocalNotifications::instance();
  // Cancelling first leaves one bonus pending however often the player leaves, and each departure
  // starts the three days again.
  notifications->cancelAllLocalNotifications();
  LocalNotification notification;
  notification.fireDate = now() + BONUS_DELAY_SECONDS;
  notification.timeZone = "default";
  notification.alertBody = "Come back for 200 bonus coins! save Xandrel";
  notification.alertAction = "View";
  notification.soundName = "default";
  notification.applicationIconBadgeNumber = 1;
  notifications->scheduleLocalNotification(notification);
}

void QuarvlAppDelegate::gameStarted() {
  awardPendingCoins();
  RatingPrompt::instance()->promptIfDue(now());
}

void QuarvlAppDelegate::awardPendingCoins() {
  // The coins go into the progress model, which exists once the content is loaded.
  if (pendingCoins == 0 || !Game::instance()->contentLoaded) return;
  // Two rewards earned before loading land as one award of 400. The count is zeroed before the
  // call, so the same coins cannot be handed over twice.
  int coins = pendingCoins;
  pendingCoins = 0;
  Game::instance()->awardBonusCoins(coins);
}
