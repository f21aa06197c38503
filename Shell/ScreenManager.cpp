/*
 * Runs a stack of screens, updating from the top down and drawing from the bottom up. setupView
 * fixes the game area in rectangle, which new screens receive and the projection uses; resize
 * changes just the viewport, so the same coordinates are stretched over another part of the
 * window. It must therefore run before screens are added or the window is fitted.
 */
#include "Shell/ScreenManager.h"

#include <GLES/gl.h>

#include "Misc/Log.h"
#include "Shell/Game.h"
#include "Shell/GameScreen.h"

ScreenManager* ScreenManager::instance() {
  static ScreenManager* manager = new ScreenManager();
  return manager;
}

ScreenManager::ScreenManager() : clearFlag(true) {}

void ScreenManager::applyProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  // Bottom is the height and top is 0, which makes y grow downwards.
  glOrthof(0.0f, static_cast<float>(rectangle.width), static_cast<float>(rectangle.height), 0.0f,
           -10.0f, 10.0f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void ScreenManager::setupView() {
  Game* game = Game::instance();
  rectangle = IntRect(0, 0, game->width, game->height);
  viewport = rectangle;
  applyProjection();
}

void ScreenManager::resize(int w, int h) {
  // An empty area or window leaves the viewport alone and keeps the divisions below from dividing
  // by zero.
  if (rectangle.width <= 0 || rectangle.height <= 0 || w <= 0 || h <= 0) return;
  float aspect = static_cast<float>(rectangle.width) / static_cast<float>(rectangle.height);
  float windowAspect = static_cast<float>(w) / static_cast<float>(h);
  int W;
  int H;
  // A window wider than the game area is limited by its height, otherwise by its width; both sides
  // are cut down to multiples of 16. An area of 1024 by 768 in a window of 1920 by 1080 gives H =
  // 1072 and W = 89 * 16 = 1424, placed at x = 248, y = 4.
  if (windowAspect > aspect) {
    H = h / 16 * 16;
    W = static_cast<int>(aspect * static_cast<float>(H) * 0.0625f) * 16;
  } else {
    W = w / 16 * 16;
    H = static_cast<int>(static_cast<float>(W) / aspect) / 16 * 16;
  }
  // Centre the picture whenever it is smaller than the window.
  int x = W < w ? (w - W) / 2 : 0;
  int y = H < h ? (h - H) / 2 : 0;
  viewport = IntRect(x, y, W, H);
  applyProjection();
}

void ScreenManager::addScreen(GameScreen* screen) {
  Log::game("Adding screen : %s", screen->name.c_str());
  screen->setRectangle(rectangle);
  screen->setState(TransitionOn);
  screens.push_back(screen);
}

GameScreen* ScreenManager::findScreen(const std::string& name) const {
  // If names repeat, the lowest screen in the stack is returned.
  for (GameScreen* screen : screens) {
    if (screen->name == name) return screen;
  }
  return nullptr;
}

bool ScreenManager::hasScreen(const std::string& name) const { return findScreen(name) != nullptr; }

void ScreenManager::update(float dt) {
  toUpdate.clear();
  // The loop works on a copy, so a screen added during an update joins in the next frame and does
  // not disturb this pass.
  toUpdate.insert(toUpdate.end(), screens.begin(), screens.end());

  bool focus = false;
  bool covered = false;
  bool popupAbove = false;
  while (!toUpdate.empty()) {
    GameScreen* screen = toUpdate.back();
    screen->update(dt, focus, covered, popupAbove);
    popupAbove = screen->isPopup;
    // The flags are set after the screen's own update and so reach the screens below it: the top
    // one gets false for all three. A popup takes the focus without covering what lies beneath.
    if (screen->state == TransitionOn || screen->state == Active ||
        screen->state == TransitionOff) {
      covered = covered || !screen->isPopup;
      focus = true;
    }
    toUpdate.pop_back();
    // The pointer leaves both lists before the delete, so neither is left holding a dead screen.
    if (screen->state == Removable) {
      screen->unloadContent();
      Log::game("Removing screen : %s", screen->name.c_str());
      screens.remove(screen);
      toUpdate.remove(screen);
      delete screen;
    }
  }
}

void ScreenManager::draw(float dt) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClear(GL_COLOR_BUFFER_BIT);
  if (clearFlag) glClear(GL_COLOR_BUFFER_BIT);

  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_LIGHTING);
  glPushMatrix();
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);

  // With the depth test off, the order decides: later screens paint over earlier ones.
  for (GameScreen* screen : screens) screen->draw(dt);

  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisable(GL_TEXTURE_2D);
  glPopMatrix();
}

void ScreenManager::unloadAll() {
  for (GameScreen* screen : screens) screen->unloadContent();
}

void ScreenManager::removeAll() {
  while (!screens.empty()) {
    GameScreen* screen = screens.back();
    screens.pop_back();
    // Drops further entries of the same screen, which would otherwise be deleted twice.
    screens.remove(screen);
    delete screen;
  }
  toUpdate.clear();
}
