#include "Shell/SDL/ShellApp.h"

#include <SDL.h>

#include "GameCenter/LocalGameKit.h"
#include "Shell/Game.h"
#include "Shell/Platform.h"

ShellApp::ShellApp(const ShellOptions& shellOptions, SoundLifecycle* sound)
    : options(shellOptions),
      delegate(sound),
      lifecycle(delegate),
      events(lifecycle),
      controller(shellOptions) {
  Platform::install(&platform);
  LocalGameKit::instance()->setPresent(options.gameCenter);
  controller.setEventObserver([this](const SDL_Event& event) { events.handle(event); });
  controller.setActiveCheck([this] { return lifecycle.isActive(); });
}

ShellApp::~ShellApp() {
  platform.setDialogHost(nullptr);
  platform.setParentWindow(nullptr);
  if (Platform::instance() == &platform) Platform::install(nullptr);
}

bool ShellApp::start() {
  QuarvlAppDelegate::LaunchOptions launch;
  launch.fromLocalNotification = options.fromNotification;
  launch.analyticsKey = options.analyticsKey;
  // The window comes first here, so that a box the launch shows (the bonus
  // alert) is drawn in it; without one the launch still runs and its boxes
  // fall back to the system's.
  bool windowMade = controller.viewDidLoad();
  if (windowMade) {
    platform.setParentWindow(controller.getWindow());
    platform.setDialogHost(&controller);
  }
  delegate.didFinishLaunching(launch);
  if (!windowMade) return false;
  controller.viewDidAppear();
  if (!options.startLevel.empty()) Game::instance()->showLevelByName(options.startLevel);
  delegate.gameStarted();
  return true;
}

void ShellApp::run() {
  while (controller.runFrame()) {
  }
  quit();
}

void ShellApp::quit() { lifecycle.quit(); }
