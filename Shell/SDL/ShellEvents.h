#pragma once

union SDL_Event;
class AppLifecycle;

// Hands the SDL events that are not input to the game's shell: window focus,
// minimising and restoring to the application's lifecycle, and game
// controllers coming and going to the controller binding.
class ShellEvents {
 public:
  explicit ShellEvents(AppLifecycle& lifecycle) : lifecycle(lifecycle) {}

  void handle(const SDL_Event& event);

  // How many of the connected joysticks are game controllers.
  static int connectedControllers();

 private:
  AppLifecycle& lifecycle;
};
