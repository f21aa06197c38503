#pragma once

class QuarvlAppDelegate;

// Turns what happens to the desktop window into the application's lifecycle:
// losing the focus resigns active, minimising (or hiding) the window enters
// the background, getting it back becomes active again, and quitting passes
// through the background before it terminates (so leaving the game schedules
// the notification that invites the player back). Each change reaches the
// delegate once, however many window events announce it.
class AppLifecycle {
 public:
  enum State { Active, Inactive, Background, Terminated };

  explicit AppLifecycle(QuarvlAppDelegate& delegate) : delegate(delegate), state(Active) {}

  void windowFocusLost();
  void windowFocusGained();
  void windowMinimized();
  void windowRestored();
  void quit();

  State getState() const { return state; }
  // The game runs its frames only while active.
  bool isActive() const { return state == Active; }

 private:
  void becomeActive();

  QuarvlAppDelegate& delegate;
  State state;
};
