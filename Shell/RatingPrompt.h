#pragma once

// The prompt that asks the player to rate the game, once it has been played
// on enough days and started often enough. Its counters are kept in
// "rating.dat" in the data folder. "Rate" opens the game's store page.
class RatingPrompt {
 public:
  static RatingPrompt* instance();

  void setDaysUntilPrompt(int days) { daysUntilPrompt = days; }
  void setUsesUntilPrompt(int uses) { usesUntilPrompt = uses; }
  int getDaysUntilPrompt() const { return daysUntilPrompt; }
  int getUsesUntilPrompt() const { return usesUntilPrompt; }

  // One more use of the game; the first one starts the day count.
  void appLaunched(long long now);
  // Both thresholds have passed and the player has neither rated nor declined.
  bool isDue(long long now) const;
  // Asks when it is due. "Rate" opens the store page and "No, Thanks" ends
  // the asking; "Remind Me Later" starts both counts again.
  void promptIfDue(long long now);

  static const char* TITLE;

 private:
  RatingPrompt() : daysUntilPrompt(0), usesUntilPrompt(0) {}

  int daysUntilPrompt;
  int usesUntilPrompt;
};
