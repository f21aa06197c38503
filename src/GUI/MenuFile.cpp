// The menu file (".mnu"): a header line "background,selectSound,moveSound"
// and one line per item, "kind,name,..." with positions and sizes written
// at layout scale 1.
#include <fstream>

#include "Audio/Sound.h"

#include "GUI/Menu.h"
#include "GUI/MenuButton.h"
#include "GUI/MenuCheckbox.h"
#include "GUI/MenuItem.h"
#include "GUI/MenuSlider.h"
#include "Graphics/FrameList.h"
#include "Misc/Assert.h"
#include "Misc/ContentWhere.h"
#include "Misc/Log.h"
#include "Misc/NumberText.h"
#include "Misc/TextFields.h"
#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"

namespace {

// Fields an item line of each kind must have.
size_t fieldsOfKind(const std::string& kind) {
  // These counts guard the fixed indexes used in readItem, so reading a further field there means
  // raising the count here. The 0 at the end marks an unknown kind.
  if (kind == "button") return 7;
  if (kind == "region") return 6;
  if (kind == "checkbox") return 8;
  if (kind == "slider") return 11;
  return 0;
}

float number(const std::string& field) { return static_cast<float>(readDouble(field)); }

}  // namespace

// Reads the file as loadContent does but builds nothing. It knows no leaveOut set, so it can list
// pictures of buttons that a menu then leaves out, and a picture used twice appears twice.
std::vector<std::string> Menu::pictureNames(const std::string& menuFile) {
  std::vector<std::string> names;
  std::ifstream in;
  if (!ResourcePaths::isContainedName(menuFile) ||
      !fileExists(in, ResourcePaths::instance()->resolve(menuFile, true))) {
    return names;
  }
  // A font's page is the picture named after it (BMFont).
  names.push_back(std::string(FONT_NAME) + ".png");
  std::vector<std::string> fields;
  // The header is read even when it names no background, so the loop below starts at the first
  // item line.
  if (readFields(in, ',', fields) && !fields[0].empty()) names.push_back(fields[0]);
  while (readFields(in, ',', fields)) {
    bool button = fields[0] == "button" && fields.size() >= fieldsOfKind("button");
    if (button) names.push_back(fields[2]);
  }
  return names;
}

void Menu::loadContent(const std::string& menuFile, const std::set<std::string>& leaveOut) {
  // Set before any item is read, because checkFrames names this file in its log line.
  fileName = menuFile;
  std::ifstream in;
  openLayoutFile(in, menuFile);

  std::vector<std::string> fields;
  if (readFields(in, ',', fields)) {
    ContentWhere where(menuFile + ", line 1");
    if (!fields[0].empty()) {
      // Replaced before the item lines are read, since readItem centres buttons within whichever
      // background is current.
      delete background;
      background = new FrameList(fields[0], false);
    }
    // An empty sound field means no sound.
    if (fields.size() >= 2 && !fields[1].empty()) {
      delete selectSound;
      selectSound = new Sound(fields[1]);
    }
    if (fields.size() >= 3 && !fields[2].empty()) {
      delete moveSound;
      moveSound = new Sound(fields[2]);
    }
  }

  int lineNumber = 1;
  while (readFields(in, ',', fields)) {
    ++lineNumber;
    // Six is the smallest count any kind needs, and testing it first makes fields[1] safe to read.
    // Shorter lines are dropped without a log entry.
    if (fields.size() < 6 || leaveOut.count(fields[1]) != 0) continue;
    size_t needed = fieldsOfKind(fields[0]);
    if (needed == 0) continue;  // a comment or a kind this game does not know
    if (fields.size() < needed) {
      Log::game("Skipped line %d of %s: a %s needs %zu fields, the line has %zu", lineNumber,
                menuFile.c_str(), fields[0].c_str(), needed, fields.size());
      continue;
    }
    ContentWhere where(menuFile + ", line " + std::to_string(lineNumber));
    // The menu owns the item from here on, before its frames are checked.
    items.push_back(readItem(fields));
    checkFrames(items.back(), lineNumber);
  }
}

void Menu::checkFrames(const Item* item, int lineNumber) const {
  if (item->kind != KindButton) return;
  // The static cast relies on KindButton being given only to Button objects.
  const Button* button = static_cast<const Button*>(item);
  int count = button->image->getFrameCount();
  // -1 draws nothing; any other number must name a frame of the picture.
  for (int frame : {button->normalFrame, button->pressedFrame}) {
    // A picture with 2 frames accepts -1, 0 and 1.
    bool frameInPicture = frame == -1 || (frame >= 0 && frame < count);
    if (!frameInPicture) {
      Log::game("Line %d of %s: the button \"%s\" shows frame %d, but its picture has frames 0 "
                "to %d",
                lineNumber, fileName.c_str(), button->name.c_str(), frame, count - 1);
    }
    QUARVL_ASSERT(frameInPicture);
  }
}

// Expects a known kind with enough fields, which loadContent has checked. Whatever is not a
// region, check box or slider is built as a button. The caller takes ownership.
Menu::Item* Menu::readItem(const std::vector<std::string>& f) {
  float s = Game::instance()->screenScale;
  const std::string& kind = f[0];
  if (kind == "region") {
    return new Region(f[1], Vector2D(number(f[2]), number(f[3])) * s,
                      Vector2D(number(f[4]), number(f[5])) * s);
  }
  if (kind == "checkbox") {
    return new Checkbox(f[1], f[5], Vector2D(number(f[6]), number(f[7])) * s);
  }
  if (kind == "slider") {
    return new Slider(f[1], Vector2D(number(f[3]), number(f[4])) * s, f[5],
                      Vector2D(number(f[6]), number(f[7])) * s, f[8], readLong(f[9]),
                      readLong(f[10]));
  }
  // Kept unscaled for the -1 test below: at a scale of 2, a written -1 would have become -2 and
  // been missed.
  float x = number(f[5]);
  float y = number(f[6]);
  Button* button = new Button(f[1], f[2], readLong(f[3]), readLong(f[4]), Vector2D(x, y) * s, "");
  if (f.size() >= 8) button->extraValue = number(f[7]);
  // -1 as written centres the button within the background (or the screen).
  Vector2D within = getSize();
  Vector2D picture = button->getSize();
  // Both sizes are frame sizes in pixels, so the layout scale is not applied again. A picture 200
  // wide in a background 800 wide lands at 400 - 100 = 300. Each axis is centred on its own.
  if (x == -1.0f) button->position.x = 0.5f * within.x - 0.5f * picture.x;
  if (y == -1.0f) button->position.y = 0.5f * within.y - 0.5f * picture.y;
  return button;
}
