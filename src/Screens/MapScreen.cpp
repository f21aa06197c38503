#include "Screens/MapScreen.h"

#include "Graphics/OpenGL/SolidFill.h"

MapScreen::MapScreen(const std::string& menuFile, const std::string& levelMenuFile) : menuFile(menuFile), levelMenuFile(levelMenuFile) {
  name = "MapScreen";
}

void MapScreen::draw(float dt) {
  GameScreen::draw(dt);
  fillRect(IntRect(rectangle.width / 8, rectangle.height / 8, rectangle.width * 3 / 4,
                   rectangle.height * 3 / 4),
           makeColor(60, 120, 60, 255));
}
