#include "Screens/MapLoadingScreen.h"

#include "Graphics/OpenGL/SolidFill.h"
#include "Shell/Game.h"
#include "Shell/ScreenManager.h"

MapLoadingScreen::MapLoadingScreen() : done(false) { name = "MapLoadingScreen"; }

void MapLoadingScreen::update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                bool popupAbove) {
  GameScreen::update(dt, otherScreenHasFocus, coveredByOtherScreen, popupAbove);
  if (!done && state == Active && ScreenManager::instance()->getScreens().size() == 1) {
    done = true;
    Game::instance()->showMap(true);
  }
}

void MapLoadingScreen::draw(float dt) {
  GameScreen::draw(dt);
  fillRect(IntRect(rectangle.width / 3, rectangle.height * 2 / 5, rectangle.width / 3,
                   rectangle.height / 5),
           makeColor(160, 160, 160, 255));
}
