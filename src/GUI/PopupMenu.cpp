/*
 * Shows a titled list of rows and turns touches and button releases into a single result string.
 * The constructor reads the layout file, which names the pictures, fonts and sounds, and then
 * registers with the input dispatcher. Drawing and hit testing work from the same header and row
 * heights, so a change to one needs the same change in the other. The outcome stays in result, and
 * while it is set touches are ignored, so it must be cleared before a touch can choose again.
 */
#include "GUI/PopupMenu.h"

#include <fstream>

#include "Audio/Sound.h"

#include "GUI/Menu.h"
#include "Graphics/FrameList.h"
#include "Graphics/TextWriter.h"
#include "Misc/ContentWhere.h"
#include "Misc/Log.h"
#include "Misc/NumberText.h"
#include "Misc/TextFields.h"
#include "Shell/InputDispatcher.h"

namespace {

// The old picture is deleted first, so a key given twice in the file leaks nothing and the last
// one counts.
void replacePicture(FrameList*& picture, const std::string& name) {
  delete picture;
  picture = new FrameList(name, false);
}

void replaceFont(TextWriter*& font, const std::string& name) {
  delete font;
  font = new TextWriter(name);
}

// An empty name is no sound.
void replaceSound(Sound*& sound, const std::string& name) {
  delete sound;
  sound = name.empty() ? nullptr : new Sound(name);
}

bool anyActive(const TouchList& touches) {
  for (const TouchPoint& touch : touches) {
    if (touch.active) return true;
  }
  return false;
}

}  // namespace

PopupMenu::PopupMenu(const Vector2D& position, const std::string& iniFile)
    : active(false),
      position(position),
      scale(1.0f, 1.0f),
      titleFont(nullptr),
      itemFont(nullptr),
      headerImage(nullptr),
      footerImage(nullptr),
      itemsImage(nullptr),
      leftMargin(0.0f),
      titleColor(0xFFFFFFFFu),
      disabledColor(0xFFCCCCCCu),
      normalColor(0xFFFFFFFFu),
      highlightColor(0xFF00FFFFu),
      selected(0),
      touchedIndex(-1),
      switchSound(nullptr),
      selectSound(nullptr),
      waitingForLift(false) {
  readIniFile(iniFile);
  if (!hasPictures()) {
    Log::game("The popup menu %s lacks a header, footer or row picture: it is not shown",
              iniFile.c_str());
  }
  // Registration happens even without pictures: buttons are then still answered, while touchUpdate
  // returns at once.
  setActive(true);
}

PopupMenu::~PopupMenu() {
  // Leaves the dispatcher before anything is deleted, as it was handed a raw pointer to this menu.
  InputDispatcher::instance()->removeListener(this);
  delete titleFont;
  delete itemFont;
  delete headerImage;
  delete footerImage;
  delete itemsImage;
  delete switchSound;
  delete selectSound;
}

void PopupMenu::readIniFile(const std::string& iniFile) {
  std::ifstream in;
  openLayoutFile(in, iniFile);
  std::vector<std::string> fields;
  int lineNumber = 0;
  while (readFields(in, '=', fields)) {
    ++lineNumber;
    if (fields.size() < 2) continue;
    ContentWhere where(iniFile + ", line " + std::to_string(lineNumber));
    const std::string& key = fields[0];
    const std::string& value = fields[1];
    if (key == "headerImage") {
      replacePicture(headerImage, value);
    } else if (key == "footerImage") {
      replacePicture(footerImage, value);
    } else if (key == "itemsImage") {
      replacePicture(itemsImage, value);
    } else if (key == "titleFontName") {
      replaceFont(titleFont, value);
    } else if (key == "itemFontName") {
      replaceFont(itemFont, value);
    } else if (key == "leftMargin") {
      leftMargin = static_cast<float>(readDouble(value));
    } else if (key == "switchSound") {
      replaceSound(switchSound, value);
    } else if (key == "selectSound") {
      replaceSound(selectSound, value);
    }
  }
}

void PopupMenu::setActive(bool value) {
  active = value;
  if (value) {
    InputDispatcher::instance()->pushListener(this);
  } else {
    InputDispatcher::instance()->removeListener(this);
  }
}

// Resets the selection and the touch state along with the rows, since both hold indices into them;
// an index kept from a longer list could point past the end.
void PopupMenu::clearItems() {
  items.clear();
  selected = 0;
  result.clear();
  touchedIndex = -1;
  waitingForLift = false;
}

void PopupMenu::update(float) {}

// With a header of 40, a footer of 20 and three rows of 30 pixels, the height is 150 before
// scaling. The width is the header's alone.
Vector2D PopupMenu::size() const {
  if (!hasPictures()) return Vector2D();
  float rows = static_cast<float>(items.size());
  return Vector2D(static_cast<float>(headerImage->getFrameWidth()),
                  static_cast<float>(headerImage->getFrameHeight() + footerImage->getFrameHeight()) +
                      rows * static_cast<float>(itemsImage->getFrameHeight())) *
         scale;
}

Vector2D PopupMenu::topLeft() const { return position - size() * 0.5f; }

// Game-area points count from the top left, the menu's position from the centre, so half the
// screen is taken off first.
Vector2D PopupMenu::local(const Vector2D& point) const {
  return point - Menu::screenSize() * 0.5f - topLeft();
}

void PopupMenu::draw() {
  if (!hasPictures()) return;
  Vector2D corner = topLeft();
  headerImage->drawFrame(corner, 0, scale);
  if (titleFont) {
    titleFont->drawTextInBox(corner + headerImage->getFrameSize() * scale * 0.5f, title, titleColor,
                             Vector2D(0.5f, 0.5f), scale);
  }
  float rowHeight = static_cast<float>(itemsImage->getFrameHeight()) * scale.y;
  float y = corner.y + static_cast<float>(headerImage->getFrameHeight()) * scale.y;
  for (size_t i = 0; i < items.size(); ++i, y += rowHeight) {
    const PopupMenuItem& item = items[i];
    Color color = normalColor;
    // The selection is tested first, so a selected row shows the highlight colour even when it is
    // disabled.
    if (static_cast<int>(i) == selected) {
      color = highlightColor;
    } else if (!item.enabled) {
      color = disabledColor;
    } else if (item.pressed) {
      color = highlightColor;
    }
    itemsImage->drawFrame(Vector2D(corner.x, y), item.frame, scale);
    if (itemFont) {
      Vector2D indent(leftMargin * static_cast<float>(itemsImage->getFrameWidth()),
                      static_cast<float>(itemsImage->getFrameHeight()) * 0.5f);
      itemFont->drawTextInBox(Vector2D(corner.x, y) + indent * scale, item.label, color,
                              Vector2D(0.0f, 0.5f), scale);
    }
  }
  // The loop has left y just below the last row, or below the header when there are no rows.
  footerImage->drawFrame(Vector2D(corner.x, y), 0, scale);
}

int PopupMenu::rowAt(const Vector2D& point) const {
  if (!hasPictures()) return -1;
  Vector2D p = local(point);
  float rowWidth = static_cast<float>(itemsImage->getFrameWidth()) * scale.x;
  float rowHeight = static_cast<float>(itemsImage->getFrameHeight()) * scale.y;
  float rowsTop = static_cast<float>(headerImage->getFrameHeight()) * scale.y;
  // Points above the rows must be turned away before the division: the cast cuts toward zero, so
  // one slightly above would count as row 0.
  if (p.x < 0.0f || p.x >= rowWidth || p.y < rowsTop || rowHeight <= 0.0f) return -1;
  int row = static_cast<int>((p.y - rowsTop) / rowHeight);
  return row < static_cast<int>(items.size()) ? row : -1;
}

void PopupMenu::touchUpdate(const TouchList& touches) {
  if (!result.empty() || !hasPictures()) return;
  bool anyDown = anyActive(touches);
  // After a finger has slid off a row, nothing counts until no touch is active; otherwise the same
  // finger could press the next row or dismiss the menu.
  if (waitingForLift) {
    waitingForLift = anyDown;
    return;
  }
  if (touchedIndex < 0) {
    // A touch going down beside the menu dismisses it; one on an enabled row holds that row.
    Vector2D extent = size();
    // All touches are checked for a dismissal before one may take a row, so a finger outside
    // outweighs another on a row.
    for (const TouchPoint& touch : touches) {
      if (!touch.active) continue;
      Vector2D p = local(touch.position);
      float rowWidth = static_cast<float>(itemsImage->getFrameWidth()) * scale.x;
      if (p.x < 0.0f || p.x >= rowWidth || p.y < 0.0f || p.y >= extent.y) {
        result = "#EXIT";
        return;
      }
    }
    for (const TouchPoint& touch : touches) {
      if (!touch.active) continue;
      int row = rowAt(touch.position);
      if (row >= 0 && items[row].enabled) {
        items[row].pressed = true;
        touchedIndex = row;
        playSelectSound();
        return;
      }
    }
    return;
  }
  // The index must still be valid here, so rows removed during a hold need clearItems, which
  // resets it.
  PopupMenuItem& held = items[touchedIndex];
  for (const TouchPoint& touch : touches) {
    if (touch.active && rowAt(touch.position) == touchedIndex) return;  // still held
  }
  for (const TouchPoint& touch : touches) {
    // A lift shows up as an inactive touch whose position is still on the row.
    if (!touch.active && rowAt(touch.position) == touchedIndex) {
      // The row stays pressed until the rows are cleared; the finger is gone.
      result = held.id;
      touchedIndex = -1;
      return;
    }
  }
  // Slid off the row, or lifted elsewhere: the row is let go.
  held.pressed = false;
  touchedIndex = -1;
  waitingForLift = anyDown;
}

void PopupMenu::buttonUpdate(int button, bool pressed, bool wasPressed) {
  // Acts on release only: the button must be up now and have been down before.
  if (pressed || !wasPressed) return;
  int n = static_cast<int>(items.size());
  int before = selected;
  switch (button) {
    case BUTTON_UP:
    case BUTTON_LEFT:
      // With three rows, moving up from row 0 gives (0 + 3 - 1) % 3 = 2. The second + n and % n
      // bring a negative selection back into range: -4 gives -2, then 1.
      if (n > 0) selected = ((selected + n - 1) % n + n) % n;
      break;
    case BUTTON_DOWN:
    case BUTTON_RIGHT:
      if (n > 0) selected = ((selected + n + 1) % n + n) % n;
      break;
    case BUTTON_A:
    case BUTTON_X:
      if (selected >= 0 && selected < n && items[selected].enabled) {
        playSelectSound();
        result = items[selected].id;
      }
      break;
    case BUTTON_B:
    case BUTTON_PAUSE:
      result = "#EXIT";
      break;
    default:
      break;
  }
  if (selected != before) playSwitchSound();
}

void PopupMenu::resetInput() { result.clear(); }

void PopupMenu::playSelectSound() {
  if (selectSound) selectSound->play();
}

void PopupMenu::playSwitchSound() {
  if (switchSound) switchSound->play();
}
