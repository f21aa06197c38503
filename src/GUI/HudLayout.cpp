// The HUD's layout files: the item files ("name,picture,x,y,anchor[,value]")
// and "ui/hud.ini" (font, corner margins, default palms and keys), all from
// the plain content folder.
#include <fstream>

#include "GUI/Hud.h"
#include "Graphics/FrameList.h"
#include "Graphics/TextWriter.h"
#include "Misc/ContentWhere.h"
#include "Misc/NumberText.h"
#include "Misc/TextFields.h"
#include "Shell/Game.h"
#include "Shell/ScreenManager.h"

namespace {

// The HUD keeps its coordinates as floats, so the double that readDouble returns is narrowed here
// once for both readers below.
float number(const std::string& field) { return static_cast<float>(readDouble(field)); }

// "x,y" times the scale; false when the value has fewer than two fields.
bool readMargin(const std::string& value, float s, Vector2D& margin) {
  std::vector<std::string> xy = splitFields(value, ',');
  // margin is written only after this check, so a value with a single field leaves the caller's
  // margin as it was.
  if (xy.size() < 2) return false;
  margin = Vector2D(number(xy[0]), number(xy[1])) * s;
  return true;
}

}  // namespace

// Types without a case of their own, such as 0 or 13, share the plain tips file.
std::string Hud::tipsFile(int controllerType) {
  switch (controllerType) {
    case 10: return "ui/hud_tips.ouya.ini";
    case 11: return "ui/hud_tips.generic.ini";
    case 12: return "ui/hud_tips.moga-ios.ini";
    case 20: return "ui/hud_tips.mac.ini";
    default: return "ui/hud_tips.ini";
  }
}

// Adds to the items already loaded instead of starting afresh: a name seen again, in this file or
// an earlier one, gets the newer item.
void Hud::loadHudItems(const std::string& fileName) {
  float s = Game::instance()->screenScale;
  std::ifstream in;
  openLayoutFile(in, fileName);
  std::vector<std::string> f;
  int lineNumber = 0;
  while (readFields(in, ',', f)) {
    // Counted before the checks, so skipped lines still count towards the place handed to
    // ContentWhere.
    ++lineNumber;
    if (f.size() < 5 || f[0].empty()) continue;
    ContentWhere where(fileName + ", line " + std::to_string(lineNumber));
    int value = f.size() >= 6 ? clampToInt(readDouble(f[5])) : 0;
    FrameList* image = f[1].empty() ? nullptr : new FrameList(f[1], false);
    // Only the offset is scaled: with a screenScale of 2, "10,-4" is stored as (20, -8).
    HudItem* item = new HudItem(image, Vector2D(number(f[2]), number(f[3])) * s, f[4], value);
    auto found = items.find(f[0]);
    if (found != items.end()) {
      // The map holds owning pointers, so the old item must go before its pointer is overwritten.
      delete found->second;
      found->second = item;
    } else {
      items[f[0]] = item;
    }
  }
}

void Hud::loadContent() {
  const IntRect& area = ScreenManager::instance()->rectangle;
  screenSize = Vector2D(static_cast<float>(area.width), static_cast<float>(area.height));
  float W = screenSize.x;
  float H = screenSize.y;
  float f = edgeInset;
  // The origin is the screen's centre and y grows downwards. On a 1000 by 600 screen with an
  // edgeInset of 0.05, this corner is (-500 + 50, -300 + 30) = (-450, -270).
  anchorTopLeft = Vector2D(-W / 2 + f * W, -H / 2 + f * H);
  anchorTopRight = Vector2D(W / 2 - f * W, -H / 2 + f * H);
  anchorTopCenter = Vector2D(0.0f, -H / 2 + f * H);
  anchorBottomLeft = Vector2D(-W / 2 + f * W, H / 2 - f * H);
  anchorBottomRight = Vector2D(W / 2 - f * W, H / 2 - f * H);
  anchorBottomCenter = Vector2D(0.0f, H / 2 - f * H);
  readSettings("ui/hud.ini");
  delete backImage;
  backImage = new FrameList("ui/image_back.png", false);
}

void Hud::readSettings(const std::string& fileName) {
  float s = Game::instance()->screenScale;
  std::ifstream in;
  openLayoutFile(in, fileName);
  std::vector<std::string> f;
  int lineNumber = 0;
  while (readFields(in, '=', f)) {
    ++lineNumber;
    if (f.size() < 2) continue;
    ContentWhere where(fileName + ", line " + std::to_string(lineNumber));
    const std::string& key = f[0];
    const std::string& value = f[1];
    // Keys are compared exactly and unknown ones are passed over. When a key is repeated, the last
    // usable line wins.
    if (key == "font") {
      delete font;
      font = new TextWriter(value);
    } else if (key == "topleftMargin") {
      readMargin(value, s, marginTopLeft);
    } else if (key == "topRightMargin") {
      readMargin(value, s, marginTopRight);
    } else if (key == "bottomLeftMargin") {
      readMargin(value, s, marginBottomLeft);
    } else if (key == "bottomRightMargin") {
      readMargin(value, s, marginBottomRight);
    } else if (key == "palms") {
      setPalms(value);
    } else if (key == "keys") {
      setKeys(value);
    }
  }
}

void Hud::unloadContent() {
  for (auto& entry : items) delete entry.second;
  items.clear();
  delete font;
  // Set to null because readSettings deletes the old font before making a new one, and a stale
  // pointer would be deleted twice.
  font = nullptr;
  forgetLayouts();
  delete backImage;
  backImage = nullptr;
  palms.clear();
  keys.clear();
}
