#include "Screens/ShopScreen.h"

#include "Graphics/OpenGL/SolidFill.h"

ShopScreen::ShopScreen(const std::string& shopList) : shopList(shopList) {
  name = "ShopScreen";
}

void ShopScreen::draw(float dt) {
  GameScreen::draw(dt);
  fillRect(IntRect(rectangle.width / 8, rectangle.height / 8, rectangle.width * 3 / 4,
                   rectangle.height * 3 / 4),
           makeColor(120, 60, 120, 255));
}
