#pragma once

#include <string>

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class Animation;
class Player;
class FrameList;
class Sound;

// A hint placed in the level, in one of two forms: a HUD tip ("hudTip"),
// which asks the level to show that item of the HUD's tips for
// "messageTime" seconds (5) of each visit of the hero, or an image tip
// ("image"), an animated picture that shows only while the hero is in
// range. The range is the tip's rectangle, or with "locationAware" "true" a
// distance of "locationDistance" tiles (3). The names of "disableKey"
// switch it off for good once the key registry holds them. The "store" tip
// shows only while the game has its shops. Kind 11.
class Tip : public GameObject {
 public:
  Tip(const Vector2D& centre, const Vector2D& size, const PropertyMap& properties);
  ~Tip() override;

  void update(float dt, LevelContext* level) override;
  // Four values: the active, visible and enabled bytes, then the
  // animation's record when the tip has one.
  int32_t savedValueCount() override { return 4; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  bool isEnabled() const { return enabled; }
  const std::string& getHudTip() const { return hudTip; }
  float getMessageTime() const { return messageTime; }
  float getTipTimer() const { return tipTimer; }
  bool isLocationAware() const { return locationAware; }
  Animation* getAnimation() const { return animation; }

 private:
  bool inRange(const Player* hero) const;

  Animation* animation;  // owned; null without "image"
  Sound* sound;          // owned; loaded, never played
  std::string disableKey;
  bool enabled;
  FrameList* particleImage;  // owned; loaded with an image tip, never drawn
  bool locationAware;
  std::string hudTip;
  float messageTime;
  float locationDistance;
  float tipTimer;  // time in range this visit; -1 while out of range
  // The rectangle the hero must overlap: the level's, which the fitted
  // sprite size of an image tip does not replace.
  Vector2D areaSize;
};
