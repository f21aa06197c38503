#pragma once

#include <string>

#include "Misc/TweenRunner.h"
#include "Misc/Vector2D.h"
#include "Screens/EventListener.h"
#include "Shell/GameScreen.h"

class EventSource;
class FrameList;

// A modal busy overlay: a popup that turns a picture about its anchor, one
// turn every 2 seconds while it steps once through the picture's frames, and
// keeps input from every listener while it exists. It closes when its owner
// calls close, when the event it waits for occurs, or after its time-out
// (seconds of active time with the focus; 0 waits for ever). The caller
// marks it as a popup and pushes it through Game::pushScreen.
class ProcessingScreen : public GameScreen, public EventListener {
 public:
  // An alignment of (0, 0) puts the picture's anchor at the screen's
  // centre; another places the picture's frame within the screen by it.
  // An empty picture name shows nothing. The event source may be null.
  ProcessingScreen(const Vector2D& alignment, const std::string& imageName,
                   EventSource* eventSource, float timeout);
  ~ProcessingScreen() override;

  void loadContent() override;
  void unloadContent() override;
  void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
              bool popupAbove) override;
  void draw(float dt) override;
  void eventOccurred() override;
  // Gives input back at once and fades the overlay out.
  void close();

  // Overlays holding the input now: input comes back when the last one lets go.
  static int inputHolders() { return holders; }

  Vector2D position;
  float angle;   // radians
  float frame;   // drawn truncated to a whole frame
  std::string imageName;
  float timeout;
  float elapsed;

 private:
  ProcessingScreen(const ProcessingScreen&) = delete;
  ProcessingScreen& operator=(const ProcessingScreen&) = delete;
  void holdInput();
  void releaseInput();

  FrameList* image;
  EventSource* eventSource;
  bool holding;
  bool listening;
  tween::TweenRunner tweens;

  static int holders;
};
