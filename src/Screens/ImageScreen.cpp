#include "Screens/ImageScreen.h"

#include <fstream>
#include <set>

#include "GUI/Menu.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Misc/Log.h"
#include "Shell/ResourcePaths.h"

ImageScreen::ImageScreen(const Vector2D& alignment, const std::string& imageName)
    : imageName(imageName), alignment(alignment), menu(nullptr) {
  name = "ImageScreen: " + imageName;
}

// The screen manager unloads a screen before deleting it; a stack emptied
// at once deletes it as it is.
ImageScreen::~ImageScreen() { delete menu; }

void ImageScreen::loadContent() {
  GameScreen::loadContent();
  // The name comes from a level's properties: a picture the content lacks
  // must not stop the game.
  std::string picture = imageName;
  std::string path = ResourcePaths::instance()->resolve(picture);
  std::ifstream file;
  if (path.empty() || !fileExists(file, path)) {
    Log::game("Picture not found: %s", imageName.c_str());
    picture.clear();
  }
  delete menu;
  menu = new Menu(alignment, "ui/imagescreen.mnu", picture, std::set<std::string>());
}

void ImageScreen::unloadContent() {
  delete menu;
  menu = nullptr;
  GameScreen::unloadContent();
}

void ImageScreen::update(float dt, bool otherScreenHasFocus, bool coveredByOtherScreen,
                         bool popupAbove) {
  // As the last update left the screen.
  if (!this->otherScreenHasFocus && state == Active && menu) {
    menu->update(dt);
    std::string command = menu->result;
    menu->result.clear();
    if (command == "#EXIT") exitScreen();
  }
  GameScreen::update(dt, otherScreenHasFocus, coveredByOtherScreen, popupAbove);
}

void ImageScreen::draw(float dt) {
  GameScreen::draw(dt);
  if (!menu) return;
  TextureManager::instance()->begin(true);
  menu->draw();
  TextureManager::instance()->end();
}
