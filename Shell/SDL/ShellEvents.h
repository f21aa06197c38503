#pragma once

union SDL_Event;
class AppLifecycle;

// Hands the window's focus, minimising and restoring to the application's
// lifecycle.
class ShellEvents {
 public:
  explicit ShellEvents(AppLifecycle& lifecycle) : lifecycle(lifecycle) {}

  void handle(const SDL_Event& event);

 private:
  AppLifecycle& lifecycle;
};
