/*
 * Holds the values and messages a level hands over and draws them as an overlay in a single batch.
 * The setters only store state; draw formats the counters, places each element through its layout
 * item and anchor, and runs the three message timers down. It therefore has to be called once per
 * frame with the elapsed time, or messages last too long or too short. An element whose layout
 * item or picture is absent is skipped, so the layout decides what appears. Coordinates have their
 * origin at the screen's centre, with y growing downwards.
 */
#include "GUI/Hud.h"

#include <algorithm>
#include <cstdio>

#include "Core/GameManager.h"
#include "Graphics/Color.h"
#include "Graphics/FrameList.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Graphics/TextWriter.h"
#include "Misc/TextFields.h"
#include "Shell/Game.h"

// The item owns its picture, so a pointer to it is dead once the item is deleted.
HudItem::~HudItem() { delete image; }

Hud::Hud()
    : tipsType(Game::instance()->controllerType),
      font(nullptr),
      backImage(nullptr),
      tipImage(nullptr),
      tipTime(0.0f),
      hudTipTime(0.0f),
      panelTime(0.0f),
      tipInScreenSpace(false),
      energy(0),
      energyLimit(0),
      lives(0),
      score(0),
      levelTime(0),
      shownLives(-1),
      shownScore(-1),
      edgeInset(0.01f) {
  loadHudItems("ui/hud_top_panel.ini");
  loadHudItems(tipsFile(tipsType));
  edgeInset = Game::instance()->wideMargins ? 0.04f : 0.01f;
  // Called from a constructor, this runs Hud's own loadContent even when a derived class overrides
  // it.
  loadContent();
}

// The call resolves to Hud's own version here as well; a derived class has to free its own content
// in its own destructor.
Hud::~Hud() { unloadContent(); }

std::vector<HudMarker> Hud::markers(const std::string& names) {
  std::vector<HudMarker> list;
  for (const std::string& name : splitFields(names, ',')) list.push_back(HudMarker{name, false});
  return list;
}

// New markers start as not collected, so after a change of names updateCollected has to run before
// the state shows.
void Hud::setKeys(const std::string& names) { keys = markers(names); }

void Hud::setPalms(const std::string& names) { palms = markers(names); }

// Each marker is worked out afresh on every call: a name that is absent from the counts or has a
// count of 0 goes back to not collected.
void Hud::updateCollected(const std::map<std::string, int32_t>& counts) {
  for (std::vector<HudMarker>* list : {&keys, &palms}) {
    for (HudMarker& marker : *list) {
      auto found = counts.find(marker.name);
      marker.collected = found != counts.end() && found->second > 0;
    }
  }
}

// Minutes are not folded into hours: 125 gives "2:05" and 3600 gives "60:00".
std::string Hud::clockText(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

float Hud::readingTime(const std::string& text) {
  // Starts at 1 because words are counted by the blanks between them. Eight words give 2 seconds;
  // four or fewer, and empty text, give the minimum of 1.
  int words = 1;
  for (char c : text) {
    if (c == ' ') ++words;
  }
  return std::max(1.0f, 0.25f * static_cast<float>(words));
}

void Hud::showPanelMessage(const std::string& text, float seconds) {
  panelMessage = text;
  panelTime = seconds == 0.0f ? readingTime(text) : seconds;
}

void Hud::showTextTip(const std::string& text, const Vector2D& position, float seconds,
                      bool screenSpace) {
  tipText = text;
  // Text and picture tips share one position and one timer, and drawTips prefers the picture, so a
  // picture left here would hide the new text.
  tipImage = nullptr;
  tipPosition = position;
  tipInScreenSpace = screenSpace;
  tipTime = seconds == 0.0f ? readingTime(text) : seconds;
}

void Hud::showImageTip(FrameList* image, const Vector2D& position, float seconds,
                       bool screenSpace) {
  tipImage = image;
  tipText.clear();
  tipPosition = position;
  // Taken as given: unlike for a text, 0 does not stand for a reading time, and the picture is
  // then not shown.
  tipTime = seconds;
  tipInScreenSpace = screenSpace;
}

void Hud::showHudTip(const std::string& itemName, float seconds) {
  int type = Game::instance()->controllerType;
  // The file names are compared, not the types, so a change between controllers that share a tips
  // file loads nothing.
  if (tipsFile(type) != tipsFile(tipsType)) loadHudItems(tipsFile(type));
  tipsType = type;
  hudTipName = itemName;
  hudTipTime = seconds;
}

void Hud::dropImageTip(const FrameList* image) {
  // A text tip has a null tipImage, so without the null test a null argument would match it and
  // end it.
  if (!image || tipImage != image) return;
  tipImage = nullptr;
  tipTime = 0.0f;
}

// The four corners add their margin to the anchor, the two centre anchors have none. An unknown
// name gives a default Vector2D and drops the offset.
Vector2D Hud::anchorPosition(const Vector2D& offset, const std::string& name) const {
  if (name == "topLeft") return offset + anchorTopLeft + marginTopLeft;
  if (name == "topRight") return offset + anchorTopRight + marginTopRight;
  if (name == "bottomLeft") return offset + anchorBottomLeft + marginBottomLeft;
  if (name == "bottomRight") return offset + anchorBottomRight + marginBottomRight;
  if (name == "topCenter") return offset + anchorTopCenter;
  if (name == "bottomCenter") return offset + anchorBottomCenter;
  return Vector2D();
}

// Opaque until half a second is left, then a linear fade: 0.25 s gives 127. The timers are lowered
// before drawing, so t can be below 0 and is held at alpha 0.
uint32_t Hud::fadeColor(float t) {
  int alpha = t < 0.0f ? 0 : (t > 0.5f ? 255 : static_cast<int>(2.0f * t * 255.0f));
  return makeColor(255, 255, 255, alpha);
}

// The screen runs from minus half its size to plus half. On a width of 800, a box 100 wide centred
// at 380 sticks out by 380 + 50 - 400 = 30 and moves to 350. For a box larger than the screen the
// later corrections win, so its right and bottom edges are the ones kept in view.
Vector2D Hud::clampToScreen(const Vector2D& p, const Vector2D& size) const {
  Vector2D r = p;
  float left = r.x - size.x / 2 + screenSize.x / 2;
  if (left < 0.0f) r.x -= left;
  float right = r.x + size.x / 2 - screenSize.x / 2;
  if (right > 0.0f) r.x -= right;
  float top = r.y - size.y / 2 + screenSize.y / 2;
  if (top < 0.0f) r.y -= top;
  float bottom = r.y + size.y / 2 - screenSize.y / 2;
  if (bottom > 0.0f) r.y -= bottom;
  return r;
}

const HudItem* Hud::findItem(const std::string& name) const {
  auto found = items.find(name);
  return found == items.end() ? nullptr : found->second;
}

void Hud::draw(float dt) {
  // What is drawn later lies over what came before, so tips come last.
  TextureManager::instance()->begin(true);
  drawPanelPictures();
  drawCounters();
  drawMarkers();
  drawPanel(dt);
  drawTips(dt);
  TextureManager::instance()->end();
}

void Hud::drawPanelPictures() {
  Game* game = Game::instance();
  for (const auto& entry : items) {
    const HudItem* item = entry.second;
    // Items with another value are left out here; the other draw steps look their items up by
    // name.
    if (!item->image || item->value != 1) continue;
    if (entry.first == "shopBack" && !(game->shopsEnabled && game->hudButtonsShown)) continue;
    if (entry.first == "pauseBack" && !game->hudButtonsShown) continue;
    item->image->drawFrame(anchorPosition(item->position, item->anchor), 0, Vector2D(1.0f, 1.0f));
  }
}

void Hud::drawCounters() {
  const HudItem* bar = findItem("energyBar");
  if (bar && bar->image && energy != 0) {
    FrameList* picture = bar->image;
    int fw = picture->getFrameWidth();
    // More than eight eighths would read past the picture.
    int w = std::min(fw, std::max(0, static_cast<int>(energy * 0.125f * fw)));
    picture->drawRegion(anchorPosition(bar->position, bar->anchor), picture->getFrameSize(),
                        IntRect(0, 0, w, picture->getFrameHeight()), 0.0f, 0, COLOR_WHITE);
  }
  const HudItem* limit = findItem("energyLimitBar");
  // At 8 or more the limit is the whole bar and no marker is drawn.
  if (limit && limit->image && energyLimit <= 7) {
    FrameList* picture = limit->image;
    int fw = picture->getFrameWidth();
    int at = std::max(0, static_cast<int>(energyLimit * 0.125f * fw));
    // The marker is the picture's 5-pixel column at the limit, unscaled.
    int width = std::max(0, std::min(5, fw - at));
    Vector2D p = anchorPosition(limit->position, limit->anchor) + Vector2D(static_cast<float>(at), 0.0f);
    picture->drawRegion(p, picture->getFrameSize(), IntRect(at, 0, width, picture->getFrameHeight()),
                        0.0f, 0, COLOR_WHITE);
  }
  if (!font) return;
  if (const HudItem* item = findItem("lives")) {
    refreshText(lives, "%d", shownLives, livesText);
    font->drawTextAligned(anchorPosition(item->position, item->anchor), livesText, COLOR_WHITE,
                          Vector2D(0.5f, 0.5f));
  }
  if (const HudItem* item = findItem("score")) {
    GameManager* progress = Game::instance()->gameManager;
    // The sum of the game manager's score and this level's coins, so 120 and 7 read "X 127".
    // Without a manager only the coins count.
    refreshText((progress ? progress->getScore() : 0) + score, "X %d", shownScore, scoreText);
    font->drawTextAligned(anchorPosition(item->position, item->anchor), scoreText, COLOR_WHITE,
                          Vector2D(0.0f, 0.5f));
  }
}

void Hud::refreshText(int32_t value, const char* format, int32_t& shown, std::string& text) {
  // The shown values start at -1, so a first value of 0 still differs and gets its text.
  if (value == shown) return;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  text = buffer;
  shown = value;
}

void Hud::drawMarkers() {
  const HudItem* palmItem = findItem("palms");
  if (palmItem && palmItem->image) {
    Vector2D p = anchorPosition(palmItem->position, palmItem->anchor);
    for (const HudMarker& palm : palms) {
      // Every palm is drawn, frame 1 when collected and frame 0 when not, so the row keeps its
      // length.
      palmItem->image->drawFrame(p, palm.collected ? 1 : 0, Vector2D(1.0f, 1.0f));
      p.x += static_cast<float>(palmItem->image->getFrameWidth() + 4);
    }
  }
  const HudItem* keyItem = findItem("keys");
  if (keyItem && keyItem->image) {
    Vector2D p = anchorPosition(keyItem->position, keyItem->anchor);
    int frames = keyItem->image->getFrameCount();
    for (size_t i = 0; i < keys.size(); ++i) {
      // The picture holds one frame per key; a key without one is not drawn.
      if (!keys[i].collected || static_cast<int>(i) >= frames) continue;
      keyItem->image->drawFrame(p, static_cast<int>(i), Vector2D(1.0f, 1.0f));
      p.x += static_cast<float>(keyItem->image->getFrameWidth() + 4);
    }
  }
}

// Uses font without a test, so callers check it first. The backdrop takes the size of the measured
// text.
void Hud::drawBackedText(const Vector2D& p, const std::string& text, uint32_t color) {
  Vector2D size = font->measureText(text);
  if (backImage) {
    backImage->drawRegion(p, size,
                          IntRect(0, 0, backImage->getFrameWidth(), backImage->getFrameHeight()),
                          0.0f, 0, color);
  }
  font->drawTextAligned(p, text, color, Vector2D(0.5f, 1.0f));
}

void Hud::drawPanel(float dt) {
  // While its time runs, the panel message takes the place of the level clock; the return holds
  // even when there is nothing to draw.
  if (panelTime > 0.0f) {
    panelTime -= dt;
    const HudItem* item = findItem("panelMessage");
    if (font && item && !panelMessage.empty()) {
      drawBackedText(anchorPosition(item->position, item->anchor), panelMessage,
                     fadeColor(panelTime));
    }
    return;
  }
  const HudItem* item = findItem("levelTime");
  if (!font || !item) return;
  drawBackedText(anchorPosition(item->position, item->anchor), clockText(levelTime), COLOR_WHITE);
}

void Hud::drawTips(float dt) {
  // This timer is separate from the bubble's, so both tips can show at once. It also runs down
  // when the name matches no item.
  if (hudTipTime > 0.0f) {
    hudTipTime -= dt;
    const HudItem* item = hudTipName.empty() ? nullptr : findItem(hudTipName);
    if (item && item->image) {
      Vector2D size = item->image->getFrameSize();
      Vector2D p = clampToScreen(anchorPosition(item->position, item->anchor), size);
      item->image->drawSized(p, size, 0.0f, 0, fadeColor(hudTipTime));
    }
  }
  if (tipTime <= 0.0f) return;
  tipTime -= dt;
  // The camera is subtracted anew on each draw, so a tip placed in the world stays with its spot
  // while the view moves.
  Vector2D p = tipInScreenSpace ? tipPosition : tipPosition - cameraOffset;
  if (tipImage) {
    Vector2D size = tipImage->getFrameSize();
    tipImage->drawSized(clampToScreen(p, size), size, 0.0f, 0, fadeColor(tipTime));
  } else if (font && !tipText.empty()) {
    // The text stands on p: it is the box above p that must stay on the screen.
    Vector2D size = font->measureText(tipText);
    Vector2D half(0.0f, size.y * 0.5f);
    // On a height of 600, a text 40 high with p.y at -290 has its box centre at -310, which is
    // clamped to -280. Adding half back puts the text's bottom at -260.
    drawBackedText(clampToScreen(p - half, size) + half, tipText, fadeColor(tipTime));
  }
}
