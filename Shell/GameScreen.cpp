/*
 * Drives a screen's fades and the tint it is drawn with. update moves transitionPosition from 1 to
 * 0 while the screen arrives, and back to 1 after exitScreen has set TransitionOff. Reaching
 * either end changes the state, to Active or to Exited, and the next draw turns Exited into
 * Removable. coverPosition runs beside this in every state and darkens an active screen under a
 * popup.
 */
#include "Shell/GameScreen.h"

#include "Graphics/Color.h"
#include "Misc/Log.h"
#include "Shell/InputDispatcher.h"

namespace {

// A transition time of 0 or less completes in one update.
float stepFor(float dt, float time) { return time > 0.0f ? dt / time : 1.0f; }

float clamp01(float v) {
  if (v < 0.0f) return 0.0f;
  if (v > 1.0f) return 1.0f;
  return v;
}

}  // namespace

GameScreen::GameScreen(bool subclassFlag)
    : isPopup(false),
      transitionOnTime(0.2f),
      transitionOffTime(0.2f),
      transitionPosition(1.0f),
      coverPosition(1.0f),
      state(TransitionOn),
      previousState(TransitionOn),
      removeWhenTransitionedOff(true),
      otherScreenHasFocus(false),
      subclassFlag(subclassFlag) {}

GameScreen::~GameScreen() {}

void GameScreen::loadContent() { Log::game("Loading content for screen: %s", name.c_str()); }

void GameScreen::unloadContent() { Log::game("Content unloaded for screen: %s", name.c_str()); }

void GameScreen::update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                        bool popupAbove) {
  // Taken before the transitions below, so right after this call previousState differs from state
  // only if this very update changed it.
  previousState = state;
  this->otherScreenHasFocus = otherScreenHasFocus;

  if (popupAbove) {
    // With dt 0.05 and a time of 0.2 the step is 0.25, so full darkening takes four updates. Both
    // positions start at 1, so a new screen with no popup above is no longer darkened when it
    // becomes Active.
    coverPosition += stepFor(dt, transitionOffTime);
  } else {
    coverPosition -= stepFor(dt, transitionOnTime);
  }
  coverPosition = clamp01(coverPosition);

  if (state == TransitionOff) {
    transitionPosition += stepFor(dt, transitionOffTime);
    if (transitionPosition >= 1.0f) {
      transitionPosition = 1.0f;
      if (removeWhenTransitionedOff) state = Exited;
    }
  } else if (state == TransitionOn) {
    transitionPosition -= stepFor(dt, transitionOnTime);
    if (transitionPosition <= 0.0f) {
      transitionPosition = 0.0f;
      state = Active;
    }
  }
}

unsigned int GameScreen::tintFor(ScreenState state, float transitionPosition, float coverPosition,
                                 bool isPopup) {
  switch (state) {
    case TransitionOn: {
      int a = static_cast<int>(255.0f - 255.0f * transitionPosition);
      return makeColor(255, 255, 255, a);
    }
    case TransitionOff:
    case Exited:
    case Removable: {
      int v = static_cast<int>(255.0f - 255.0f * transitionPosition);
      if (isPopup) return makeColor(255, 255, 255, v);
      return makeColor(v, v, v, 255);
    }
    case Active:
    default: {
      // Full cover leaves 30 percent brightness: (1 - 0.7) * 255 gives 76.
      int g = static_cast<int>((1.0f - 0.7f * coverPosition) * 255.0f);
      return makeColor(g, g, g, 255);
    }
  }
}

void GameScreen::draw(float dt) {
  if (state == Exited) state = Removable;
  setGlobalTint(tintFor(state, transitionPosition, coverPosition, isPopup));
}

void GameScreen::exitScreen() {
  InputDispatcher::instance()->clearButtons();
  // A screen already over must not go back to TransitionOff, or it would finish its exit twice.
  // The buttons are cleared even then.
  if (state == Exited || state == Removable) return;
  state = TransitionOff;
}

void GameScreen::setRectangle(const IntRect& rect) {
  if (rect != rectangle) rectangle = rect;
}

void GameScreen::setState(ScreenState newState) {
  if (newState != state) state = newState;
}
