#pragma once

#include "Shell/AppLifecycle.h"
#include "Shell/QuarvlAppDelegate.h"
#include "Shell/SDL/GameViewController.h"
#include "Shell/SDL/SdlPlatform.h"
#include "Shell/SDL/ShellEvents.h"
#include "Shell/ShellOptions.h"

class SoundLifecycle;

// The whole application on SDL, in the order the platform would run it: the
// delegate's launch, the window and its view controller, the frames, and the
// way out through the background. SDL must be initialised first.
class ShellApp {
 public:
  // The sound is the engine's unless one is given (not owned).
  explicit ShellApp(const ShellOptions& options, SoundLifecycle* sound = nullptr);
  ~ShellApp();

  // Launches and shows the game; false (with a log line) when there is no window.
  bool start();
  // One frame; false once the game should quit.
  bool runFrame() { return controller.runFrame(); }
  // Frames until the window closes or the frame limit is reached, then quit.
  void run();
  // Leaves through the background and terminates (once).
  void quit();

  QuarvlAppDelegate& getDelegate() { return delegate; }
  AppLifecycle& getLifecycle() { return lifecycle; }
  GameViewController& getController() { return controller; }

 private:
  ShellOptions options;
  SdlPlatform platform;
  QuarvlAppDelegate delegate;
  AppLifecycle lifecycle;
  ShellEvents events;
  GameViewController controller;
};
