#pragma once

#include <string>

#include "Misc/Vector2D.h"
#include "Shell/GameScreen.h"

class Menu;
class TextWriter;

// The summary shown when a level is finished (the last level leads to the
// ending instead): the level's coins and time over a picture, buttons that
// post the result to Facebook or Twitter and open the leaderboards, and the
// way on to the map ("#EXIT"). The buttons wait for the first 1.5 seconds
// the screen is active, so the press that finished the level does nothing.
class LevelCompleteScreen : public GameScreen {
 public:
  LevelCompleteScreen(int score, int seconds);
  ~LevelCompleteScreen() override;

  void loadContent() override;
  void unloadContent() override;
  void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
              bool popupAbove) override;
  void draw(float dt) override;

  // "m:ss" of whole seconds.
  static std::string formatTime(int seconds);
  // What a share of the level says.
  std::string shareMessage() const;
  Menu* getMenu() const { return menu; }

  int score;
  int seconds;
  Vector2D alignment;
  std::string scoreText;
  std::string timeText;
  bool exiting;
  float elapsed;  // seconds spent active with the focus

 private:
  void runCommand(const std::string& command);

  Menu* menu;
  TextWriter* font;
};
