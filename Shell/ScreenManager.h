#pragma once

#include <list>
#include <string>

#include "Misc/IntRect.h"

class GameScreen;

// The stack of screens, bottom first. It owns the screens and deletes each
// one once its exit transition has finished.
class ScreenManager {
 public:
  static ScreenManager* instance();

  // Projection with the origin top left, y down, pixels of the drawable.
  void setupView();
  // Letterboxes the game area into a window of the given size.
  void resize(int width, int height);
  void addScreen(GameScreen* screen);
  GameScreen* findScreen(const std::string& name) const;
  bool hasScreen(const std::string& name) const;
  void update(float dt);
  void draw(float dt);
  void unloadAll();
  // Unloads and deletes every screen at once (program end).
  void removeAll();

  const std::list<GameScreen*>& getScreens() const { return screens; }

  // The viewport that the last setupView or resize applied.
  IntRect viewport;
  IntRect rectangle;
  bool clearFlag;

 private:
  ScreenManager();
  void applyProjection();

  std::list<GameScreen*> screens;
  std::list<GameScreen*> toUpdate;
};
