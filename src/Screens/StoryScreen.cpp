#include "Screens/StoryScreen.h"

#include "Shell/Game.h"

StoryScreen::StoryScreen(const Vector2D& alignment, const std::string& slideList, bool goToMap)
    : SlideshowScreen(alignment, slideList), goToMap(goToMap) {
  name = "StoryScreen";
}

void StoryScreen::slideshowFinished() {
  if (!goToMap) {
    // A full screen: the story exits with every other screen.
    Game::instance()->showMainMenu();
    return;
  }
  Game::instance()->showMap(true);
  exitScreen();
}
