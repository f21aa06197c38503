#pragma once

#include <string>

#include "Misc/Vector2D.h"
#include "Shell/GameScreen.h"

class Menu;

// One picture with the buttons of "ui/imagescreen.mnu" over it (a friend in
// a level shows his picture this way); it closes when the menu reports
// "#EXIT". With alignment (0, 0) the picture stands at the screen's centre by
// its anchor. A picture that is not in the content is logged and the screen
// shows the buttons alone.
class ImageScreen : public GameScreen {
 public:
  ImageScreen(const Vector2D& alignment, const std::string& imageName);
  ~ImageScreen() override;

  void loadContent() override;
  void unloadContent() override;
  void update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
              bool popupAbove) override;
  void draw(float dt) override;

  Menu* getMenu() const { return menu; }

  std::string imageName;
  Vector2D alignment;

 private:
  ImageScreen(const ImageScreen&) = delete;
  ImageScreen& operator=(const ImageScreen&) = delete;

  Menu* menu;
};
