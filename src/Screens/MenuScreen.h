#pragma once

#include <string>

#include "Misc/Vector2D.h"
#include "Shell/GameScreen.h"

class Menu;

// The screen around one menu file: it shows the menu and turns the menu's
// result into requests to the game (play, replay, options, back to the map
// or the main menu, progress reset, the galleries and the links). The game
// builds the main menu, the in-game menu, the reset question and the
// game-over menus with it. The main menu and the game-over menu cannot be
// closed with B or pause.
class MenuScreen : public GameScreen {
 public:
  MenuScreen(const Vector2D& alignment, const std::string& menuFile, bool isMainMenu);
  ~MenuScreen() override;

  void loadContent() override;
  void unloadContent() override;
  void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
              bool popupAbove) override;
  void draw(float dt) override;

  bool isMainMenu() const { return subclassFlag; }
  Menu* getMenu() const { return menu; }

  std::string menuFile;
  Vector2D alignment;

 private:
  // Acts on the menu's result.
  void runCommand(const std::string& command);
  // Screens that must stay until a command leaves them: closing them would
  // leave nothing to play on.
  bool staysOnExit() const;

  Menu* menu;
};
