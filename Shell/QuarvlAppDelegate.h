#pragma once

#include <functional>
#include <string>

struct LocalNotification;
class SoundLifecycle;

// The application's delegate: it starts the analytics service and the rating
// prompt, keeps the sound in step with the application's lifecycle, and runs
// the notification that invites the player back with its 200-coin reward.
// It holds no game state. The SDL layer calls it (see AppLifecycle for how
// window events become these calls).
class QuarvlAppDelegate {
 public:
  struct LaunchOptions {
    bool fromLocalNotification = false;  // the player tapped the bonus notification
    std::string analyticsKey;            // a setting; empty by default
  };

  static const int BONUS_COINS = 200;
  static const long long BONUS_DELAY_SECONDS = 259200;  // three days

  // The sound is the engine's unless one is given (not owned).
  explicit QuarvlAppDelegate(SoundLifecycle* sound = nullptr);

  // The clock, in seconds since the epoch (tests give their own).
  void setClock(std::function<long long()> clock) { now = std::move(clock); }

  bool didFinishLaunching(const LaunchOptions& options);
  bool openURL(const std::string&) { return false; }
  void willResignActive();
  void didBecomeActive();
  void didEnterBackground();
  void willEnterForeground() {}
  void didReceiveMemoryWarning() {}
  void willTerminate();
  // A notification delivered while the game runs; applicationInactive means
  // the player tapped it to come back.
  void didReceiveLocalNotification(const LocalNotification& notification, bool applicationInactive);

  void showRewardAlert();
  // Any button of the reward alert awards the bonus coins.
  void alertClicked(int buttonIndex);
  void scheduleBonusNotification();

  // The game's content is loaded and its first screen shows: coins awarded
  // before that land now, and the rating prompt may ask.
  void gameStarted();

  bool hasEnteredBackground() const { return enteredBackground; }
  int pendingBonusCoins() const { return pendingCoins; }

 private:
  void awardPendingCoins();

  SoundLifecycle* sound;
  std::function<long long()> now;
  bool enteredBackground;
  int pendingCoins;
};
