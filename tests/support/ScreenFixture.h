#pragma once

#include <string>
#include <vector>

#include "Shell/InputDispatcher.h"
#include "support/GameFixture.h"

// The game fixture with the screen stack's game area set (960 x 640) and the
// input dispatcher emptied, for driving screens by their menus and by input.
class ScreenFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ScreenManager::instance()->setupView();
    InputDispatcher::instance()->dispatchTouches(TouchList());
    InputDispatcher::instance()->clearButtons();
  }

  static std::vector<std::string> stackNames() {
    std::vector<std::string> names;
    for (GameScreen* screen : ScreenManager::instance()->getScreens()) names.push_back(screen->name);
    return names;
  }
  static GameScreen* top() {
    const auto& screens = ScreenManager::instance()->getScreens();
    return screens.empty() ? nullptr : screens.back();
  }
  template <class T>
  static T* find(const std::string& name) {
    return dynamic_cast<T*>(ScreenManager::instance()->findScreen(name));
  }
  // Frames until the top screen is active (at most a second).
  void settle() {
    for (int i = 0; i < 60 && top() && top()->state != Active; ++i) frames(1);
  }
  // One finger at a game-area pixel (origin top left), down or lifting there.
  static void touch(float x, float y, bool down) {
    InputDispatcher::instance()->dispatchTouches({TouchPoint(Vector2D(x, y), down)});
  }
  static void tap(float x, float y) {
    touch(x, y, true);
    touch(x, y, false);
  }
  static void press(int button) {
    InputDispatcher::instance()->setButton(button, true);
    InputDispatcher::instance()->setButton(button, false);
  }
};
