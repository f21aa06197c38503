#pragma once

#include <string>

#include "Misc/IntRect.h"

enum ScreenState {
  TransitionOn = 0,
  Active = 1,
  TransitionOff = 2,
  Exited = 3,     // the exit transition has finished
  Removable = 4,  // deleted by the next update of the screen manager
};

// Base of every screen on the stack. A screen fades in over its
// transition-on time when added and out over its transition-off time when
// told to exit; while a popup lies directly on it, it darkens.
class GameScreen {
 public:
  explicit GameScreen(bool subclassFlag = false);
  virtual ~GameScreen();

  virtual void loadContent();
  virtual void unloadContent();
  virtual void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                      bool popupAbove);
  // Sets the global tint from the transition state; subclasses draw after it.
  virtual void draw(float dt);

  // Clears the input buttons and starts the fade-out (unless already over).
  void exitScreen();
  void setRectangle(const IntRect& rect);
  void setState(ScreenState newState);

  // The tint a screen in this state draws with.
  static unsigned int tintFor(ScreenState state, float transitionPosition, float coverPosition,
                              bool isPopup);

  std::string name;
  IntRect rectangle;
  bool isPopup;
  float transitionOnTime;
  float transitionOffTime;
  float transitionPosition;  // 1 fully off, 0 fully on
  float coverPosition;       // 0 not covered, 1 fully covered by a popup
  ScreenState state;
  ScreenState previousState;
  bool removeWhenTransitionedOff;
  bool otherScreenHasFocus;
  bool subclassFlag;  // the menu screen keeps its main-menu mark here
};
