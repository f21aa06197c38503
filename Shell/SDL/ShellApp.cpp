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
  platform.setParentWindow(nullptr);
  if (Platform::instance() == &platform) Platform::install(nullptr);
}

bool ShellApp::start() {
  QuarvlAppDelegate::LaunchOptions launch;
  launch.fromLocalNotification = options.fromNotification;
  launch.analyticsKey = options.analyticsKey;
  delegate.didFinishLaunching(launch);
  if (!controller.viewDidLoad()) return false;
  platform.setParentWindow(controller.getWindow());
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
