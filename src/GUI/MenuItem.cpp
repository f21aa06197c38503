/*
 * Gives menu items their hit tests, pulse and screen margin. highlight sets up a tween that update
 * advances and that changes alpha, which the drawing code of the derived kinds reads. Hit tests
 * use position and size under the menu's own position and scale, so they follow a menu that moves.
 */
#include "GUI/MenuItem.h"

#include <algorithm>

#include "Shell/Game.h"

Menu::Item::Item(int kind, const std::string& name, const Vector2D& position, const Vector2D& size)
    : position(position),
      size(size),
      enabled(true),
      name(name),
      pressed(false),
      kind(kind),
      screenMargin(0.0f),
      alpha(255.0f) {}

Menu::Item::~Item() {}

void Menu::Item::update(Menu&, float dt) {
  // dt is in seconds, while tween durations are in milliseconds.
  if (tweenRunner.tweenCount() > 0) tweenRunner.step(dt * 1000.0f);
}

void Menu::Item::draw(const Vector2D&, const Vector2D&, bool, TextWriter*) {}

bool Menu::Item::contains(const Menu& menu, const Vector2D& point) const {
  Vector2D topLeft = menu.position + position * menu.scale;
  Vector2D extent = size * menu.scale;
  // Touches count from the top left but menus from the screen's centre, so half the screen is
  // taken off. On a 1000 by 600 screen, the touch (500, 300) becomes (0, 0). The far edges are
  // excluded, so items side by side do not share a touch.
  Vector2D local = point - Menu::screenSize() * 0.5f - topLeft;
  return local.x >= 0.0f && local.x < extent.x && local.y >= 0.0f && local.y < extent.y;
}

bool Menu::Item::touchUpdate(const Menu& menu, const TouchList& touches) {
  if (!enabled) return false;
  for (const TouchPoint& touch : touches) {
    if (touch.active && contains(menu, touch.position)) return true;
  }
  return false;
}

bool Menu::Item::liftedOn(const Menu& menu, const TouchList& touches) const {
  for (const TouchPoint& touch : touches) {
    if (!touch.active && contains(menu, touch.position)) return true;
  }
  return false;
}

void Menu::Item::highlight(float duration) {
  if (!enabled) return;
  alpha = 0.0f;
  highlightTween = tween::TweenParams();
  highlightTween.addProperty(&alpha, 255.0f);
  highlightTween.duration = duration * 1000.0f;
  highlightTween.kind = tween::LINEAR;
  highlightTween.mode = tween::EASE_IN_OUT;
  highlightTween.delay = 0.0f;
  highlightTween.delayDone = true;  // nothing to wait for
  highlightTween.countMilliseconds = true;
  highlightTween.reverse = true;
  highlightTween.forever = true;
  highlightTween.repeat = 2;
  highlightTween.reverseCount = 3;
  // A fresh runner drops any pulse still running, so repeated calls do not stack tweens on the
  // same alpha.
  tweenRunner = tween::TweenRunner();
  tweenRunner.addTween(highlightTween);
}

void Menu::Item::unhighlight() {
  tweenRunner.removeAllTweens();
  // Without this the item would stay as faint as the pulse left it.
  alpha = 255.0f;
}

Vector2D Menu::Item::insideMargin(const Vector2D& point) const {
  Vector2D screen = Menu::screenSize();
  // For a screen 1000 wide and a margin of 0.005, x is held between -495 and 495.
  Vector2D low = screen * -0.5f + screen * screenMargin;
  Vector2D high = screen * 0.5f - screen * screenMargin;
  return Vector2D(std::min(std::max(point.x, low.x), high.x),
                  std::min(std::max(point.y, low.y), high.y));
}

float Menu::Item::drawingMargin() { return Game::instance()->wideMargins ? 0.015f : 0.005f; }

Menu::Region::Region(const std::string& name, const Vector2D& position, const Vector2D& size)
    : Item(KindRegion, name, position, size) {}
