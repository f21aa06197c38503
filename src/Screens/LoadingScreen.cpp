/*
 * Draws a loading picture and holds back the step a subclass supplies in startNext until the
 * screen is active and alone in the screen manager's list. The picture lives from loadContent to
 * unloadContent, while the started flag outlasts both, so loading again does not repeat the step.
 */
#include "Screens/LoadingScreen.h"

#include "Graphics/FrameList.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Shell/Game.h"
#include "Shell/ScreenManager.h"

LoadingScreen::LoadingScreen() : loadingImage(nullptr), started(false) {}

LoadingScreen::~LoadingScreen() { delete loadingImage; }

void LoadingScreen::loadContent() {
  GameScreen::loadContent();
  delete loadingImage;
  loadingImage = new FrameList("ui/loading_text.png", false);
}

void LoadingScreen::unloadContent() {
  delete loadingImage;
  loadingImage = nullptr;
  GameScreen::unloadContent();
}

void LoadingScreen::update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                           bool popupAbove) {
  GameScreen::update(dt, otherScreenHasFocus, coveredByOtherScreen, popupAbove);
  if (state != Active || started) return;
  if (ScreenManager::instance()->getScreens().size() != 1) return;
  // Set before the call, so an update made from within startNext would return early and not start
  // the step twice.
  started = true;
  startNext();
}

void LoadingScreen::draw(float dt) {
  GameScreen::draw(dt);
  TextureManager::instance()->begin(true);
  if (loadingImage) {
    Game* game = Game::instance();
    int w = loadingImage->getFrameWidth();
    int h = loadingImage->getFrameHeight();
    // With a game width of 800 and a picture 200 wide this is 300 - 400 = -100, minus half the
    // picture's width.
    Vector2D at(0.5f * static_cast<float>(game->width - w) - static_cast<float>(game->width / 2),
                0.5f * static_cast<float>(game->height - h) - static_cast<float>(game->height / 2));
    loadingImage->drawFrame(at, 0, Vector2D(1.0f, 1.0f));
  }
  TextureManager::instance()->end();
}
