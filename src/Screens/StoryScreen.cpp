#include "Screens/StoryScreen.h"

#include "Graphics/OpenGL/SolidFill.h"

StoryScreen::StoryScreen(const Vector2D& alignment, const std::string& slideList, bool toMap) : alignment(alignment), slideList(slideList), toMap(toMap) {
  name = "StoryScreen";
}

void StoryScreen::draw(float dt) {
  GameScreen::draw(dt);
  fillRect(IntRect(rectangle.width / 8, rectangle.height / 8, rectangle.width * 3 / 4,
                   rectangle.height * 3 / 4),
           makeColor(120, 90, 40, 255));
}
