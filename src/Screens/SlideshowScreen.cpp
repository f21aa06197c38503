#include "Screens/SlideshowScreen.h"

#include "Graphics/OpenGL/SolidFill.h"
#include "Shell/InputDispatcher.h"

SlideshowScreen::SlideshowScreen(const Vector2D& alignment, const std::string& slideList)
    : alignment(alignment), slideList(slideList), touched(false) {
  name = "SlidshowScreen";
}

SlideshowScreen::~SlideshowScreen() { InputDispatcher::instance()->removeListener(this); }

void SlideshowScreen::loadContent() {
  GameScreen::loadContent();
  InputDispatcher::instance()->pushListener(this);
}

void SlideshowScreen::unloadContent() {
  InputDispatcher::instance()->removeListener(this);
  GameScreen::unloadContent();
}

void SlideshowScreen::touchUpdate(const TouchList& touches) {
  bool down = false;
  for (const TouchPoint& touch : touches) down = down || touch.active;
  if (touched && !down) exitScreen();
  touched = down;
}

void SlideshowScreen::buttonUpdate(int button, bool pressed, bool wasPressed) {
  if (pressed || !wasPressed) return;
  if (button == BUTTON_A || button == BUTTON_B || button == BUTTON_X || button == BUTTON_PAUSE) {
    exitScreen();
  }
}

void SlideshowScreen::draw(float dt) {
  GameScreen::draw(dt);
  fillRect(IntRect(rectangle.width / 8, rectangle.height / 8, rectangle.width * 3 / 4,
                   rectangle.height * 3 / 4),
           makeColor(90, 90, 90, 255));
}
