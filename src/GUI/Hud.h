#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Misc/Vector2D.h"

class FrameList;

// One palm or key of the HUD.
struct HudMarker {
  std::string name;
  bool collected;
};

// Stands in until the head-up display is built: it keeps what the level
// hands it (the counters written every frame, the palm and key names, the
// last tip, bubble and panel message with their times) and draws only an
// energy bar and the lives as plain rectangles. The operations are those the
// level calls; the real HUD takes their place unchanged.
class Hud {
 public:
  Hud();
  virtual ~Hud();

  virtual void loadContent() {}
  virtual void unloadContent() {}
  // Draws the bar and counts the timers down by dt.
  virtual void draw(float dt);

  void setKeys(const std::string& names);
  void setPalms(const std::string& names);
  // Marks each palm and key the counts hold above 0 as collected.
  void updateCollected(const std::map<std::string, int32_t>& counts);
  // 0 seconds: the time it takes to read the text.
  void showPanelMessage(const std::string& text, float seconds);
  void showTextTip(const std::string& text, const Vector2D& position, float seconds,
                   bool screenSpace);
  // The picture stays the caller's.
  void showImageTip(FrameList* image, const Vector2D& position, float seconds, bool screenSpace);
  void showHudTip(const std::string& itemName, float seconds);
  // max(1, 0.25 x the number of words), words being what lies between blanks.
  static float readingTime(const std::string& text);

  std::vector<HudMarker> keys;
  std::vector<HudMarker> palms;
  std::string tipText;
  FrameList* tipImage;  // not owned
  Vector2D tipPosition;
  float tipTime;
  bool tipInScreenSpace;
  std::string hudTipName;
  float hudTipTime;
  std::string panelMessage;
  float panelTime;
  // Written by the level every frame.
  Vector2D cameraOffset;  // the camera in world pixels
  int32_t energy;
  int32_t energyLimit;
  int32_t lives;
  int32_t score;      // coins of this level
  int32_t levelTime;  // whole seconds

 private:
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;
  static std::vector<HudMarker> markers(const std::string& names);
};
