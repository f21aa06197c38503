#include "Screens/MenuScreen.h"

#include "Graphics/OpenGL/SolidFill.h"

MenuScreen::MenuScreen(const Vector2D& alignment, const std::string& menuFile, bool isMainMenu) : GameScreen(isMainMenu), alignment(alignment), menuFile(menuFile) {
  name = "MenuScreen";
}

void MenuScreen::draw(float dt) {
  GameScreen::draw(dt);
  fillRect(IntRect(rectangle.width / 8, rectangle.height / 8, rectangle.width * 3 / 4,
                   rectangle.height * 3 / 4),
           makeColor(40, 60, 140, 255));
}
