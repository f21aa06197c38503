#include "GUI/Hud.h"

#include <algorithm>

#include "Graphics/OpenGL/SolidFill.h"
#include "Shell/ScreenManager.h"

Hud::Hud()
    : tipImage(nullptr),
      tipTime(0.0f),
      tipInScreenSpace(false),
      hudTipTime(0.0f),
      panelTime(0.0f),
      energy(0),
      energyLimit(0),
      lives(0),
      score(0),
      levelTime(0) {}

Hud::~Hud() {}

std::vector<HudMarker> Hud::markers(const std::string& names) {
  std::vector<HudMarker> list;
  size_t start = 0;
  while (start <= names.size()) {
    size_t comma = names.find(',', start);
    if (comma == std::string::npos) comma = names.size();
    if (comma > start) list.push_back(HudMarker{names.substr(start, comma - start), false});
    start = comma + 1;
  }
  return list;
}

void Hud::setKeys(const std::string& names) { keys = markers(names); }

void Hud::setPalms(const std::string& names) { palms = markers(names); }

void Hud::updateCollected(const std::map<std::string, int32_t>& counts) {
  for (std::vector<HudMarker>* list : {&keys, &palms}) {
    for (HudMarker& marker : *list) {
      auto found = counts.find(marker.name);
      marker.collected = found != counts.end() && found->second > 0;
    }
  }
}

float Hud::readingTime(const std::string& text) {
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
  tipTime = seconds;
  tipInScreenSpace = screenSpace;
}

void Hud::showHudTip(const std::string& itemName, float seconds) {
  hudTipName = itemName;
  hudTipTime = seconds;
}

void Hud::draw(float dt) {
  tipTime = std::max(0.0f, tipTime - dt);
  hudTipTime = std::max(0.0f, hudTipTime - dt);
  panelTime = std::max(0.0f, panelTime - dt);

  const IntRect& area = ScreenManager::instance()->rectangle;
  int unit = std::max(4, area.height / 40);
  int x = unit;
  int y = unit;
  // The energy limit as dark cells, the energy as red ones over them.
  for (int i = 0; i < std::min(energyLimit, 16); ++i) {
    fillRect(IntRect(x + i * unit * 3 / 2, y, unit, unit), makeColor(60, 20, 20, 200));
  }
  for (int i = 0; i < std::min(std::min(energy, energyLimit), 16); ++i) {
    fillRect(IntRect(x + i * unit * 3 / 2, y, unit, unit), makeColor(230, 40, 40, 255));
  }
  for (int i = 0; i < std::min(lives, 10); ++i) {
    fillRect(IntRect(x + i * unit * 3 / 2, y + unit * 2, unit, unit), makeColor(240, 200, 60, 255));
  }
}
