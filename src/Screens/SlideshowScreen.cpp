#include "Screens/SlideshowScreen.h"

#include "Graphics/OpenGL/SolidFill.h"

SlideshowScreen::SlideshowScreen(const Vector2D& alignment, const std::string& slideList) : alignment(alignment), slideList(slideList) {
  name = "SlidshowScreen";
}

void SlideshowScreen::draw(float dt) {
  GameScreen::draw(dt);
  fillRect(IntRect(rectangle.width / 8, rectangle.height / 8, rectangle.width * 3 / 4,
                   rectangle.height * 3 / 4),
           makeColor(90, 90, 90, 255));
}
