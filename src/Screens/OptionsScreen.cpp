#include "Screens/OptionsScreen.h"

#include "Graphics/OpenGL/SolidFill.h"

OptionsScreen::OptionsScreen(const Vector2D& alignment) : alignment(alignment) {
  name = "OptionsScreen";
}

void OptionsScreen::draw(float dt) {
  GameScreen::draw(dt);
  fillRect(IntRect(rectangle.width / 8, rectangle.height / 8, rectangle.width * 3 / 4,
                   rectangle.height * 3 / 4),
           makeColor(80, 80, 120, 255));
}
