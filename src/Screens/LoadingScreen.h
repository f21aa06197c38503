#pragma once

#include "Shell/GameScreen.h"

class FrameList;

// What the player sees while a heavy screen change runs: the picture
// "ui/loading_text.png", centred. Once the screen is active and every other
// screen has faded out and gone, it runs its one step (start the level, show
// the main menu or the map) exactly once; that step builds the next screen,
// which sends this one off.
class LoadingScreen : public GameScreen {
 public:
  LoadingScreen();
  ~LoadingScreen() override;

  void loadContent() override;
  void unloadContent() override;
  void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
              bool popupAbove) override;
  void draw(float dt) override;

  bool hasStarted() const { return started; }

 protected:
  virtual void startNext() = 0;

 private:
  FrameList* loadingImage;
  bool started;
};
