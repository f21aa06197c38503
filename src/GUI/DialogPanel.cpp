/*
 * Lays out a message box, draws it and turns touches and button codes into the index of the chosen
 * button. The constructor loads the font and computes the rectangles once; drawing and hit testing
 * then share them, so what is seen is what can be touched. A touch released on the button it began
 * on, or a confirm or cancel code, sets the answer, after which further input is ignored. Drawing
 * lays down the solid shapes first and then puts all the text on top in one batch.
 */
#include "GUI/DialogPanel.h"

#include <GLES/gl.h>

#include <algorithm>

#include "GUI/BMFont.h"
#include "GUI/TextWrap.h"
#include "Graphics/Color.h"
#include "Graphics/OpenGL/SolidFill.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Shell/InputDispatcher.h"

const unsigned char DialogPanel::STONE[3] = {70, 52, 44};
const unsigned char DialogPanel::GOLD[3] = {232, 196, 120};

namespace {

const char* FONT = "ui/lucida-bold";

Color stone(int alpha = 255) {
  return makeColor(DialogPanel::STONE[0], DialogPanel::STONE[1], DialogPanel::STONE[2], alpha);
}
Color gold() { return makeColor(DialogPanel::GOLD[0], DialogPanel::GOLD[1], DialogPanel::GOLD[2], 255); }
const Color CREAM = makeColor(245, 230, 205, 255);
const Color BUTTON = makeColor(110, 82, 62, 255);

// Takes the margin off all four sides, so a width of 40 inset by 14 leaves 12. A rectangle too
// small for it ends at size 0, not below.
IntRect inset(const IntRect& r, int by) {
  return IntRect(r.x + by, r.y + by, std::max(0, r.width - 2 * by), std::max(0, r.height - 2 * by));
}

// A slab with a rim: the rim's colour, then the face inside it.
void slab(const IntRect& r, int rim, Color rimColor, Color face) {
  fillRect(r, rimColor);
  fillRect(inset(r, rim), face);
}

}  // namespace

DialogPanel::DialogPanel(const Platform::MessageBox& box, int width, int height)
    : box(box),
      font(new BMFont()),
      areaWidth(width),
      areaHeight(height),
      lineHeight(0.0f),
      selected(0),
      pressed(-1),
      answer(-1) {
  // Has to come before layout, which measures the title, message and labels with this font.
  font->loadFont(FONT);
  selected = clampIndex(box.defaultButton);
  layout(width, height);
}

DialogPanel::~DialogPanel() { delete font; }

// Brings an index from the box into range: with three buttons 5 becomes 2 and -1 becomes 0.
// Without buttons it gives 0, which is then no valid index.
int DialogPanel::clampIndex(int index) const {
  int count = static_cast<int>(box.buttons.size());
  if (count == 0) return 0;
  return std::max(0, std::min(count - 1, index));
}

void DialogPanel::layout(int width, int height) {
  // At least 1, because a font that failed to load reports 0 and the line count below divides by
  // this height.
  lineHeight = static_cast<float>(std::max(1u, font->getLineHeight()));
  const int pad = static_cast<int>(lineHeight);
  const int buttonHeight = static_cast<int>(lineHeight * 1.8f);
  const int gap = pad / 2;

  // As wide as the title, the buttons or half the area asks, at most 85 % of it.
  int buttonsWidth = 0;
  std::vector<int> widths;
  for (const std::string& label : box.buttons) {
    int w = static_cast<int>(font->measureText(label).x) + 2 * pad;
    widths.push_back(w);
    // The gap counts from the second button on, so a single button adds none.
    buttonsWidth += w + (widths.size() > 1 ? gap : 0);
  }
  // For an area 800 wide with pad 20, buttons of 300 and a title of 500, the candidates are 400,
  // 340 and 540. The panel becomes 540 wide, under the limit of 680.
  int panelWidth = std::max({width / 2, buttonsWidth + 2 * pad,
                             static_cast<int>(font->measureText(box.title).x) + 2 * pad});
  panelWidth = std::min(panelWidth, width * 85 / 100);
  float textWidth = static_cast<float>(panelWidth - 2 * pad);
  lines = wrapText(box.message, textWidth,
                   [this](const std::string& line) { return font->measureText(line).x; });
  // A long list keeps to the screen: what does not fit is left out.
  int room = std::max(0, (height * 85 / 100 - 4 * pad - buttonHeight) / static_cast<int>(lineHeight) - 2);
  if (static_cast<int>(lines.size()) > room) lines.resize(static_cast<size_t>(room));

  const int bottom = pad * 3 / 2;
  int panelHeight = pad + static_cast<int>(lineHeight) * 2 + static_cast<int>(lineHeight) *
                    static_cast<int>(lines.size()) + pad + buttonHeight + bottom;
  panel = IntRect((width - panelWidth) / 2, (height - panelHeight) / 2, panelWidth, panelHeight);

  // Buttons share the row; when they are wider than the panel they shrink alike.
  int rowWidth = buttonsWidth;
  // Buttons and gaps share one factor: a row of 500 in a space of 400 gives 0.8, so a button of
  // 120 becomes 96 and a gap of 10 becomes 8. Truncation can only make the row slightly narrower.
  float shrink = rowWidth > panelWidth - 2 * pad
                     ? static_cast<float>(panelWidth - 2 * pad) / static_cast<float>(rowWidth)
                     : 1.0f;
  int x = panel.x + (panelWidth - static_cast<int>(static_cast<float>(rowWidth) * shrink)) / 2;
  int y = panel.y + panelHeight - bottom - buttonHeight;
  buttons.clear();
  for (int w : widths) {
    int shrunk = static_cast<int>(static_cast<float>(w) * shrink);
    buttons.push_back(IntRect(x, y, shrunk, buttonHeight));
    x += shrunk + static_cast<int>(static_cast<float>(gap) * shrink);
  }
}

void DialogPanel::draw(bool ownView) {
  if (ownView) {
    glViewport(0, 0, areaWidth, areaHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is the area's height and top is 0, so y grows downwards and drawing uses the same
    // coordinates as the touches.
    glOrthof(0.0f, static_cast<float>(areaWidth), static_cast<float>(areaHeight), 0.0f, -10.0f, 10.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // The box is drawn whole whatever tint the game's last frame left.
  Color tint = getGlobalTint();
  setGlobalTint(COLOR_WHITE);
  // The game dimmed behind, the panel with its shadow, rim and inner line.
  fillRect(IntRect(0, 0, areaWidth, areaHeight), makeColor(0, 0, 0, 150));
  // Drawn before the panel, which covers all of the shadow except the strips at the right and
  // bottom.
  fillRect(IntRect(panel.x + 4, panel.y + 8, panel.width, panel.height), makeColor(0, 0, 0, 110));
  slab(panel, 6, gold(), stone());
  IntRect line = inset(panel, 14);
  slab(line, 2, makeColor(150, 110, 70, 255), stone());
  for (size_t i = 0; i < buttons.size(); ++i) {
    bool lit = static_cast<int>(i) == selected || static_cast<int>(i) == pressed;
    slab(buttons[i], 3, gold(), lit ? gold() : BUTTON);
  }

  // Switched on after the solid shapes and off again at the end, so the arrays and texturing are
  // disabled when draw returns.
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  TextureManager* batch = TextureManager::instance();
  batch->begin(true);
  auto centred = [this](const std::string& text, float centreX, float top, Color color) {
    Vector2D size = font->measureText(text);
    font->renderText(text, Vector2D(centreX - size.x * 0.5f, top), color);
  };
  const float middle = static_cast<float>(panel.x) + static_cast<float>(panel.width) * 0.5f;
  float top = static_cast<float>(panel.y) + lineHeight;
  centred(box.title, middle, top, gold());
  top += lineHeight * 2.0f;
  for (const std::string& row : lines) {
    centred(row, middle, top, CREAM);
    top += lineHeight;
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    const IntRect& b = buttons[i];
    bool lit = static_cast<int>(i) == selected || static_cast<int>(i) == pressed;
    // Centres the line in the button's height: 36 high with a line of 20 puts the label 8 below
    // the top edge.
    float labelTop = static_cast<float>(b.y) + (static_cast<float>(b.height) - lineHeight) * 0.5f;
    centred(box.buttons[i], static_cast<float>(b.x) + static_cast<float>(b.width) * 0.5f, labelTop,
            lit ? stone() : CREAM);
  }
  batch->end();
  // Put back only after the batch has ended, so the whole batch runs under the white tint.
  setGlobalTint(tint);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisable(GL_TEXTURE_2D);
}

// The right and bottom edges are outside: a button at 100 with width 50 takes x from 100 up to but
// not including 150. Gives -1 between or beside the buttons.
int DialogPanel::buttonAt(float x, float y) const {
  for (size_t i = 0; i < buttons.size(); ++i) {
    const IntRect& b = buttons[i];
    if (x >= static_cast<float>(b.x) && x < static_cast<float>(b.x + b.width) &&
        y >= static_cast<float>(b.y) && y < static_cast<float>(b.y + b.height)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void DialogPanel::touchDown(float x, float y) {
  if (isAnswered()) return;
  pressed = buttonAt(x, y);
}

void DialogPanel::touchUp(float x, float y) {
  if (isAnswered()) return;
  int at = buttonAt(x, y);
  // Sliding from one button to another before release chooses neither. A touch that begins and
  // ends off the buttons has -1 on both sides, which the first test rules out.
  if (at >= 0 && at == pressed) answer = at;
  pressed = -1;
}

void DialogPanel::press(int code) {
  // The empty test also protects the modulo below from dividing by zero.
  if (isAnswered() || box.buttons.empty()) return;
  int count = static_cast<int>(box.buttons.size());
  switch (code) {
    case BUTTON_LEFT:
    case BUTTON_UP:
      // Adding count keeps the left operand from going negative, as % in C++ would then give a
      // negative result. With three buttons, 0 goes to (0 + 3 - 1) % 3 = 2, and moving right from
      // 2 returns to 0.
      selected = (selected + count - 1) % count;
      break;
    case BUTTON_RIGHT:
    case BUTTON_DOWN:
      selected = (selected + 1) % count;
      break;
    case BUTTON_A:
      answer = selected;
      break;
    case BUTTON_B:
    case BUTTON_PAUSE:
      // A cancel index outside the row is clamped too, so -1 answers with button 0.
      answer = clampIndex(box.cancelButton);
      break;
    default:
      break;
  }
}
