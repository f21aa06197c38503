#include "Screens/MenuScreen.h"

#include "Graphics/OpenGL/SolidFill.h"
#include "Screens/DrawingShowcase.h"

MenuScreen::MenuScreen(const Vector2D& alignment, const std::string& menuFile, bool isMainMenu)
    : GameScreen(isMainMenu), alignment(alignment), menuFile(menuFile), showcase(nullptr) {
  name = "MenuScreen";
}

MenuScreen::~MenuScreen() { delete showcase; }

void MenuScreen::loadContent() {
  GameScreen::loadContent();
  if (subclassFlag && !showcase) showcase = new DrawingShowcase();
}

void MenuScreen::unloadContent() {
  delete showcase;
  showcase = nullptr;
  GameScreen::unloadContent();
}

void MenuScreen::update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                        bool popupAbove) {
  GameScreen::update(dt, otherScreenHasFocus, coveredByOtherScreen, popupAbove);
  if (showcase) showcase->update(dt);
}

void MenuScreen::draw(float dt) {
  GameScreen::draw(dt);
  IntRect panel(rectangle.width / 8, rectangle.height / 8, rectangle.width * 3 / 4, rectangle.height * 3 / 4);
  fillRect(panel, makeColor(40, 60, 140, 255));
  if (showcase) showcase->draw(panel);
}
