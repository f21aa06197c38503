#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GUI/HudItem.h"
#include "Misc/Vector2D.h"

class FrameList;
class TextWriter;

// The head-up display over a running level: energy bar and limit marker,
// lives, score, palms, keys, level time, a timed panel message, a timed HUD
// tip (a named picture of the layout) and a timed tip bubble (a text or a
// picture in the world or on the screen). It never reads the level: the
// level writes the counters below every frame and calls the set and show
// operations. Its layout comes from "ui/hud_top_panel.ini", the tips file
// of the controller in use and "ui/hud.ini" (HudLayout.cpp). Positions are
// pixels relative to the centre of the game area.
class Hud {
 public:
  Hud();
  virtual ~Hud();

  virtual void loadContent();
  virtual void unloadContent();
  // Draws the HUD in one batch and counts the timers down by dt.
  virtual void draw(float dt);

  void loadHudItems(const std::string& fileName);
  // The tips file of a controller type.
  static std::string tipsFile(int controllerType);

  void setKeys(const std::string& names);
  void setPalms(const std::string& names);
  void updateCollected(const std::map<std::string, int32_t>& counts);
  // 0 seconds: the time it takes to read the text.
  void showPanelMessage(const std::string& text, float seconds);
  void showTextTip(const std::string& text, const Vector2D& position, float seconds,
                   bool screenSpace);
  // The picture stays the caller's (see dropImageTip).
  void showImageTip(FrameList* image, const Vector2D& position, float seconds, bool screenSpace);
  void showHudTip(const std::string& itemName, float seconds);
  // The caller is about to delete a picture: a tip bubble showing it ends now.
  void dropImageTip(const FrameList* image);

  Vector2D anchorPosition(const Vector2D& offset, const std::string& anchorName) const;
  // max(1, 0.25 x the number of words), words being what lies between blanks.
  static float readingTime(const std::string& text);
  // The level time as minutes and seconds, "2:05".
  static std::string clockText(int seconds);
  // White with the alpha of a timed element that has t seconds left.
  static uint32_t fadeColor(float secondsLeft);
  // Moves a box of that size centred at p onto the screen.
  Vector2D clampToScreen(const Vector2D& p, const Vector2D& size) const;
  const HudItem* findItem(const std::string& name) const;

  Vector2D screenSize;
  Vector2D anchorTopLeft;
  Vector2D anchorTopRight;
  Vector2D anchorTopCenter;
  Vector2D anchorBottomLeft;
  Vector2D anchorBottomRight;
  Vector2D anchorBottomCenter;
  std::string hudTipName;
  // The controller type whose tips are loaded; a tip shown after the player
  // changed controllers loads that controller's tips first.
  int tipsType;
  std::map<std::string, HudItem*> items;  // owned
  TextWriter* font;
  FrameList* backImage;
  Vector2D marginTopLeft;
  Vector2D marginTopRight;
  Vector2D marginBottomLeft;
  Vector2D marginBottomRight;
  std::vector<HudMarker> keys;
  std::vector<HudMarker> palms;
  std::string tipText;
  std::string panelMessage;
  FrameList* tipImage;  // not owned
  Vector2D tipPosition;
  float tipTime;
  float hudTipTime;
  float panelTime;
  // Written by the level every frame.
  Vector2D cameraOffset;  // the camera in world pixels
  bool tipInScreenSpace;
  int32_t energy;       // eighths of the bar
  int32_t energyLimit;  // eighths of the bar
  int32_t lives;
  int32_t score;      // coins of this level
  int32_t levelTime;  // whole seconds
  int32_t shownLives;
  std::string livesText;
  int32_t shownScore;
  std::string scoreText;
  float edgeInset;

 private:
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;
  static std::vector<HudMarker> markers(const std::string& names);
  void readSettings(const std::string& fileName);
  void drawPanelPictures();
  void drawCounters();
  void drawMarkers();
  void drawPanel(float dt);
  void drawTips(float dt);
  // Formats a counter only when it differs from the value shown.
  static void refreshText(int32_t value, const char* format, int32_t& shown, std::string& text);
  // Text on the stretched backdrop, its bottom centre on p.
  void drawBackedText(const Vector2D& p, const std::string& text, uint32_t color);
};
