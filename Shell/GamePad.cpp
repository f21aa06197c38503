/*
 * Turns touches on the screen into button states and draws the pad's pictures. The button table is
 * laid out once, on the first use after the screen has a size. Each touch update then tests the
 * enabled circles against the touches, sends the stick's directions at once and marks the buttons
 * as changed for flushButtons to pass on. Drawing reads the same table and needs the texture that
 * loadTexture holds until unloadTexture.
 */
#include "Shell/GamePad.h"

#include "Graphics/OpenGL/Texture2D.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Shell/Game.h"
#include "Shell/ScreenManager.h"

namespace {

GamePad* padInstance = nullptr;

// A share of the stick's reach, tested on each axis by itself: with a reach of 153 pixels, offsets
// up to about 15 press nothing.
const float DEAD_ZONE = 0.1f;

}  // namespace

GamePad* GamePad::instance() {
  if (!padInstance) padInstance = new GamePad();
  return padInstance;
}

void GamePad::destroyInstance() {
  delete padInstance;
  padInstance = nullptr;
}

GamePad::GamePad() : stickMargin(0.0f), laidOut(false), texture(nullptr) {
  // Buttons that layOut never adds keep their code but stay disabled, so touches, flushes and
  // drawing skip them.
  for (int code = 0; code < BUTTON_COUNT; ++code) buttons[code].code = code;
  layOut();
}

GamePad::~GamePad() { unloadTexture(); }

void GamePad::addButton(int code, const Vector2D& centre, float radius, const IntRect& source) {
  GamePadButton& button = buttons[code];
  button.code = code;
  button.centre = centre;
  button.radius = radius;
  button.source = source;
  int halfWidth = source.width / 2;
  int halfHeight = source.height / 2;
  // The corner is half the picture up and left of the centre: a 120 by 120 picture centred on (75,
  // 235) starts at (15, 175).
  button.destination = IntRect(static_cast<int>(centre.x - static_cast<float>(halfWidth)),
                               static_cast<int>(centre.y - static_cast<float>(halfHeight)),
                               source.width, source.height);
  button.down = false;
  button.changed = false;
  button.enabled = true;
  button.noImage = source == IntRect();
}

void GamePad::layOut() {
  const IntRect& screen = ScreenManager::instance()->rectangle;
  // Before the view is set up there is no screen to lay the pad out on; the
  // first use after that does it.
  if (laidOut || screen.width <= 0 || screen.height <= 0) return;
  laidOut = true;

  Game* game = Game::instance();
  // Scales the places, the radii and the source rectangles alike. A screen scale of 1 with
  // half-size content gives k = 1 and a stick picture of 120 pixels.
  const float k = 2.0f * game->screenScale * game->contentScale;
  const float W = static_cast<float>(screen.width);
  const float H = static_cast<float>(screen.height);
  const Vector2D bottomLeft(15 * k, H - 5 * k);
  const Vector2D bottomRight(W - 15 * k, H - 5 * k);
  const int s = static_cast<int>(120 * k);
  const int t = static_cast<int>(71 * k);

  addButton(BUTTON_STICK, bottomLeft + Vector2D(60 * k, -80 * k), 148 * k, IntRect(0, 0, s, s));
  addButton(BUTTON_A, bottomRight + Vector2D(-30 * k, -121 * k), 50 * k, IntRect(s, t, t, t));
  addButton(BUTTON_B, bottomRight + Vector2D(-66 * k, -36 * k), 50 * k, IntRect(s, 0, t, t));
  addButton(BUTTON_PAUSE, Vector2D(W, 0) + Vector2D(-25 * k, 25 * k), 50 * k, IntRect());
  // An empty source rectangle makes a touch area without a picture: here a circle in the middle of
  // the screen, and below one around the top left corner.
  addButton(BUTTON_X, Vector2D(W / 2, H / 2), 100 * k, IntRect());
  addButton(BUTTON_Y, Vector2D(30 * k, 10 * k), H / 2, IntRect());
  if (game->shopsEnabled) {
    addButton(BUTTON_RIGHT_SHOULDER, Vector2D(W, 0) + Vector2D(-125 * k, 25 * k), 50 * k, IntRect());
  }
  stickMargin = 5 * k;
}

// The opposite direction is released before the new one is pressed, so left and right, or up and
// down, are not held together. The axes are independent: (0.5, -0.5) holds right and up.
void GamePad::sendStick(const Vector2D& v) {
  InputDispatcher* input = InputDispatcher::instance();
  if (v.x > DEAD_ZONE) {
    input->setButton(BUTTON_LEFT, false);
    input->setButton(BUTTON_RIGHT, true);
  } else if (v.x < -DEAD_ZONE) {
    input->setButton(BUTTON_RIGHT, false);
    input->setButton(BUTTON_LEFT, true);
  } else {
    input->setButton(BUTTON_RIGHT, false);
    input->setButton(BUTTON_LEFT, false);
  }
  // Screen y grows downwards: a touch below the centre presses down.
  if (v.y > DEAD_ZONE) {
    input->setButton(BUTTON_UP, false);
    input->setButton(BUTTON_DOWN, true);
  } else if (v.y < -DEAD_ZONE) {
    input->setButton(BUTTON_DOWN, false);
    input->setButton(BUTTON_UP, true);
  } else {
    input->setButton(BUTTON_UP, false);
    input->setButton(BUTTON_DOWN, false);
  }
}

void GamePad::touchUpdate(const TouchList& touches) {
  layOut();
  for (GamePadButton& button : buttons) {
    if (!button.enabled) continue;
    int R = static_cast<int>(button.radius);
    if (button.code == BUTTON_STICK) {
      R = static_cast<int>(static_cast<float>(static_cast<int>(button.radius)) + stickMargin);
    }
    const float reach = static_cast<float>(R);
    // Only the first touch inside the area counts, even an ended one.
    const TouchPoint* inside = nullptr;
    float dx = 0.0f;
    float dy = 0.0f;
    for (const TouchPoint& touch : touches) {
      dx = touch.position.x - button.centre.x;
      dy = touch.position.y - button.centre.y;
      // Comparing squares avoids a root. After the break dx and dy still belong to the touch that
      // was found, and the stick's value below relies on that.
      if (dx * dx + dy * dy <= reach * reach) {
        inside = &touch;
        break;
      }
    }
    Vector2D value;
    if (inside) {
      button.down = inside->active;
      // Dividing by the reach brings the offset into -1 to 1; a reach of zero would divide by
      // zero.
      if (R != 0) value = Vector2D(dx / reach, dy / reach);
    } else {
      button.down = false;
    }
    // Set even when down kept its value, so the next flush sends the enabled buttons again after
    // each touch update.
    button.changed = true;

    if (button.code != BUTTON_STICK) continue;
    if (button.down) {
      sendStick(value);
    } else {
      // A lifted stick, or a touch that slid out of its area, has to let go of all four
      // directions, or the hero would keep moving.
      InputDispatcher* input = InputDispatcher::instance();
      input->setButton(BUTTON_RIGHT, false);
      input->setButton(BUTTON_LEFT, false);
      input->setButton(BUTTON_UP, false);
      input->setButton(BUTTON_DOWN, false);
    }
  }
}

void GamePad::flushButtons() {
  InputDispatcher* input = InputDispatcher::instance();
  for (GamePadButton& button : buttons) {
    if (!button.enabled || !button.changed) continue;
    input->setButton(button.code, button.down);
    // Without a new touch update the next flush sends nothing for this button.
    button.changed = false;
  }
}

void GamePad::loadTexture() {
  layOut();
  // Gives back a texture from an earlier call first, so that each retain below is matched by one
  // release.
  unloadTexture();
  // The low-resolution pad belongs to the half-size content; everything else
  // uses the full-size picture.
  textureName = Game::instance()->contentScale == 0.5f ? "ui/gamepad.png" : "ui/gamepad-iphone4.png";
  texture = TextureManager::instance()->getTexture(textureName, false);
  texture->retain();
}

void GamePad::unloadTexture() {
  if (texture) texture->release();
  texture = nullptr;
  textureName.clear();
}

std::vector<GamePad::Quad> GamePad::quadsToDraw() const {
  std::vector<Quad> quads;
  if (Game::instance()->controllerType > 9) return quads;
  const Color tint = getGlobalTint();
  for (const GamePadButton& button : buttons) {
    if (!button.enabled || button.noImage) continue;
    // A held button is drawn opaque, one at rest at alpha 180; the global tint then applies to
    // both.
    Color color = multiplyColors(makeColor(255, 255, 255, button.down ? 255 : 180), tint);
    quads.push_back(Quad{button.source, button.destination, color});
  }
  return quads;
}

void GamePad::draw() {
  if (!texture) return;
  std::vector<Quad> quads = quadsToDraw();
  if (quads.empty()) return;
  TextureManager* batch = TextureManager::instance();
  batch->begin(true);
  for (const Quad& quad : quads) batch->batchDraw(texture, quad.destination, quad.source, quad.color);
  batch->end();
}
