#include "Screens/LevelLoadingScreen.h"

#include "Graphics/OpenGL/SolidFill.h"
#include "Shell/Game.h"
#include "Shell/ScreenManager.h"

LevelLoadingScreen::LevelLoadingScreen(const std::string& stage, const std::string& level,
                                       int mode)
    : stage(stage), level(level), mode(mode), started(false) {
  name = "LevelLoadingScreen";
}

void LevelLoadingScreen::update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                                bool popupAbove) {
  GameScreen::update(dt, otherScreenHasFocus, coveredByOtherScreen, popupAbove);
  if (!started && state == Active && ScreenManager::instance()->getScreens().size() == 1) {
    started = true;
    Game::instance()->startLevel(stage, level, mode);
  }
}

void LevelLoadingScreen::draw(float dt) {
  GameScreen::draw(dt);
  fillRect(IntRect(rectangle.width / 3, rectangle.height * 2 / 5, rectangle.width / 3,
                   rectangle.height / 5),
           makeColor(160, 160, 160, 255));
}
