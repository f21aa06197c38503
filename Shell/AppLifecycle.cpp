/*
 * A state machine that calls the delegate only on a real change of state; repeated window events
 * fall through, and nothing leaves Terminated.
 */
#include "Shell/AppLifecycle.h"

#include "Shell/QuarvlAppDelegate.h"

void AppLifecycle::windowFocusLost() {
  if (state != Active) return;
  state = Inactive;
  delegate.willResignActive();
}

void AppLifecycle::windowFocusGained() { becomeActive(); }

void AppLifecycle::windowRestored() { becomeActive(); }

void AppLifecycle::windowMinimized() {
  if (state == Active) delegate.willResignActive();
  if (state == Active || state == Inactive) {
    state = Background;
    delegate.didEnterBackground();
  }
}

void AppLifecycle::quit() {
  if (state == Terminated) return;
  // From Active this sends willResignActive and didEnterBackground first; from Background it sends
  // nothing.
  windowMinimized();
  state = Terminated;
  delegate.willTerminate();
}

void AppLifecycle::becomeActive() {
  if (state == Background) delegate.willEnterForeground();
  if (state == Background || state == Inactive) {
    state = Active;
    delegate.didBecomeActive();
  }
}
