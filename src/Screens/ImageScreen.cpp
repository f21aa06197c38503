#include "Screens/ImageScreen.h"

#include "Graphics/OpenGL/SolidFill.h"

ImageScreen::ImageScreen(const Vector2D& alignment, const std::string& imageName)
    : alignment(alignment), imageName(imageName) {
  name = "ImageScreen: " + imageName;
}

void ImageScreen::draw(float dt) {
  GameScreen::draw(dt);
  fillRect(IntRect(rectangle.width / 4, rectangle.height / 4, rectangle.width / 2,
                   rectangle.height / 2),
           makeColor(200, 200, 200, 255));
}
