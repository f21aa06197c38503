#pragma once

#include <iosfwd>
#include <string>

#include "Core/Animation.h"
#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class Sound;

// A lever or a pressure plate. While it is on, its "key" list ("_" when it
// has none) stands in the level's key registry, so the locks that ask for
// those keys open; turning off takes the keys back (when a lock has not used
// them up). A plate ("triggerByWeight" "true") is on exactly while a hero,
// either of them, stands on it. A lever is toggled by the hero's attack,
// once a second at most, with its "sound"; with a "totalOnTime" it turns
// itself off after that many seconds, counting them down on the HUD with its
// "tickSound". The frames of "image" run from off to on. Kind 32: it runs
// even far from the camera.
class Switch : public GameObject {
 public:
  Switch(const Vector2D& startPosition, const PropertyMap& properties);
  ~Switch() override;

  void update(float dt, LevelContext* level) override;
  // active, visible, the time on, on, the seconds announced, the animation.
  int32_t savedValueCount() override { return 6; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  bool isOn() const { return on; }
  float getOnTime() const { return onTime; }
  int getLastTick() const { return lastTick; }
  float getCooldown() const { return cooldown; }
  const Animation& getAnimation() const { return animation; }

  static const int TURNING_OFF = 0;
  static const int TURNING_ON = 1;

 private:
  void updateWeight(LevelContext* level);
  void updateTimer(float dt, LevelContext* level);
  void updateStrike(float dt, LevelContext* level);
  void turnOn(LevelContext* level);
  void turnOff(LevelContext* level);
  void tick();

  bool triggerByWeight;
  float totalOnTime;
  float onTime;
  Animation animation;
  Sound* sound;
  Sound* tickSound;
  std::string key;
  bool on;
  int32_t lastTick;
  float cooldown;
};
