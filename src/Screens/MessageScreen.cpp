#include "Screens/MessageScreen.h"

#include "Graphics/OpenGL/SolidFill.h"

MessageScreen::MessageScreen(const Vector2D& alignment, const std::string& text) : alignment(alignment), text(text) {
  name = "MessageScreen";
}

void MessageScreen::draw(float dt) {
  GameScreen::draw(dt);
  fillRect(IntRect(rectangle.width / 8, rectangle.height / 8, rectangle.width * 3 / 4,
                   rectangle.height * 3 / 4),
           makeColor(30, 30, 30, 230));
}
