/*
 * Lays a text out in centred rows and turns a key or a finished tap into exitScreen. The rows are
 * measured afresh with the loaded font on each draw, so no text shows before loadContent or after
 * unloadContent. The registration as input listener follows the object's life instead, from
 * constructor to destructor.
 */
#include "Screens/MessageScreen.h"

#include <sstream>

#include "GUI/TextWrap.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Graphics/TextWriter.h"
#include "Shell/InputDispatcher.h"
#include "Shell/ScreenManager.h"

MessageScreen::MessageScreen(const Vector2D& alignment, const std::string& text)
    : alignment(alignment), text(text), touchArmed(false), font(nullptr) {
  name = "MessageScreen";
  InputDispatcher::instance()->pushListener(this);
}

MessageScreen::~MessageScreen() {
  InputDispatcher::instance()->removeListener(this);
  delete font;
}

void MessageScreen::loadContent() {
  name = "MessageScreen";
  GameScreen::loadContent();
  delete font;
  font = new TextWriter("ui/lucida-bold");
  touchArmed = false;
}

void MessageScreen::unloadContent() {
  delete font;
  font = nullptr;
  GameScreen::unloadContent();
}

// Wrapping needs the font to measure with, so without one there are no rows. A row may fill nine
// tenths of the screen's width.
std::vector<std::string> MessageScreen::lines() const {
  if (!font) return std::vector<std::string>();
  float width = static_cast<float>(ScreenManager::instance()->rectangle.width) * 0.9f;
  return wrapText(text, width, [this](const std::string& line) { return font->measureText(line).x; });
}

void MessageScreen::draw(float dt) {
  GameScreen::draw(dt);
  if (!font) return;
  TextureManager::instance()->begin(true);
  std::vector<std::string> rows = lines();
  float height = font->measureText("Ag").y;
  // The block is centred on textPosition: three rows of height 20 have their centres at -20, 0 and
  // +20 from it.
  float top = textPosition.y - 0.5f * height * (static_cast<float>(rows.size()) - 1.0f);
  for (size_t i = 0; i < rows.size(); ++i) {
    Vector2D at(textPosition.x, top + height * static_cast<float>(i));
    font->drawTextAligned(at, rows[i], COLOR_WHITE, Vector2D(0.5f, 0.5f));
  }
  TextureManager::instance()->end();
}

void MessageScreen::buttonUpdate(int button, bool, bool) {
  if (button == BUTTON_A || button == BUTTON_B || button == BUTTON_X || button == BUTTON_PAUSE) {
    exitScreen();
  }
}

// A tap needs two reports: one with an active touch arms the box, a later one with none closes it.
// While a second finger stays down the box remains open.
void MessageScreen::touchUpdate(const TouchList& touches) {
  bool down = false;
  for (const TouchPoint& touch : touches) down = down || touch.active;
  if (!touchArmed) {
    touchArmed = down;
  } else if (!down) {
    exitScreen();
  }
}
