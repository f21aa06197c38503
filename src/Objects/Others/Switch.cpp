/*
 * Keeps an on/off state and mirrors it in the level's key registry: going on adds the key list,
 * going off uses it up. Each update() advances the picture, then hands the frame to just one of
 * three rules: weight, running timer or strike. Strike and timer share turnOn() and turnOff(),
 * while the weight rule does its own switching, on changes only.
 */
#include "Objects/Others/Switch.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <vector>

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/LevelContext.h"
#include "Core/ProgressRecords.h"
#include "Graphics/FrameList.h"
#include "Misc/NumberText.h"
#include "Misc/Utilities.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Objects/Players/Player.h"

namespace {

// The seconds a lever waits before another strike counts.
const float STRIKE_COOLDOWN = 1.0f;
// How long each number of the countdown stays on the HUD's panel.
const float COUNTDOWN_MESSAGE_TIME = 0.9f;

}  // namespace

Switch::Switch(const Vector2D& startPosition, const PropertyMap& properties)
    : triggerByWeight(propertyOr(properties, "triggerByWeight", "") == "true"),
      totalOnTime(static_cast<float>(readDouble(propertyOr(properties, "totalOnTime", "0")))),
      onTime(0.0f),
      sound(optionalSound(properties, "sound")),
      tickSound(optionalSound(properties, "tickSound")),
      key(propertyOr(properties, "key", "_")),
      on(false),
      lastTick(0),
      cooldown(0.0f) {
  kind = KIND_SWITCH;
  std::string imageName = propertyOr(properties, "image", "");
  // Each sequence owns its picture: turning off from the last frame to the
  // first, turning on from the first to the last.
  FrameList* off = new FrameList(imageName, true);
  // The sequences must be added in this order, since TURNING_OFF (0) and TURNING_ON (1) are their
  // indexes.
  int last = off->getFrameCount() - 1;
  animation.addSequence(off, last, 0, 12.0f, false);
  animation.addSequence(new FrameList(imageName, true), 0, last, 12.0f, false);
  position = startPosition;
  active = true;
  visible = true;
  // The off sequence runs backwards, so with six frames its index 5 is the sheet's frame 0, the
  // off picture.
  animation.play(TURNING_OFF);
  // A new switch shows its off picture rather than turning off at the level's start.
  animation.setFrameIndex(last);
  image = animation.getCurrentImage();
  frame = animation.getCurrentFrame();
}

Switch::~Switch() {
  delete sound;
  delete tickSound;
}

void Switch::update(float dt, LevelContext* level) {
  animation.update(dt);
  frame = animation.getCurrentFrame();
  image = animation.getCurrentImage();
  fitToImage(level->getEnvironment());
  // A timed lever that is on gets no strike check, so it can't be struck off early. Its cooldown
  // also stands still meanwhile, and the rest of it runs only after the timer has turned the lever
  // off.
  if (triggerByWeight) {
    updateWeight(level);
  } else if (on && totalOnTime > 0.0f) {
    updateTimer(dt, level);
  } else {
    updateStrike(dt, level);
  }
}

// Works out on afresh each frame and compares it with the last one, so the keys are added once per
// stepping on, even if a second hero joins the first. Without a hero list the plate counts as
// empty.
void Switch::updateWeight(LevelContext* level) {
  bool wasOn = on;
  on = false;
  std::vector<Player*>* heroes = level->getPlayers();
  for (size_t i = 0; heroes && i < heroes->size(); ++i) {
    const Player* hero = (*heroes)[i];
    // Somewhat above the hero's feet, within the plate's height and a tile of its middle.
    float f = hero->getPosition().y + hero->getSize().y * 0.4f;
    // For a plate at y 10, one tile high, a hero two tiles tall at y 9.4 gives 10.2, which lies
    // between 9.5 and 10.5.
    if (f < position.y + size.y * 0.5f && f > position.y - size.y * 0.5f &&
        std::fabs(position.x - hero->getPosition().x) < 1.0f) {
      on = true;
    }
  }
  if (on && !wasOn) {
    animation.play(TURNING_ON);
    level->addKeys(key);
  } else if (!on && wasOn) {
    animation.play(TURNING_OFF);
    level->useKeys(key);
  }
}

// With a totalOnTime of 5 the message reads 5 when onTime reaches 1, 4 at 2, and 1 at 5, when the
// switch also goes off. The message must be built before lastTick moves on, or each number would
// be one lower.
void Switch::updateTimer(float dt, LevelContext* level) {
  onTime += dt;
  if (lastTick < truncateToInt(onTime)) {
    tick();
    // The seconds left, counted from the last whole second announced.
    level->setMessage(floatToString(totalOnTime - static_cast<float>(lastTick)), COUNTDOWN_MESSAGE_TIME);
    lastTick = truncateToInt(onTime);
  }
  if (totalOnTime <= onTime) {
    turnOff(level);
    tick();
  }
}

void Switch::updateStrike(float dt, LevelContext* level) {
  Player* hero = level->getActivePlayer();
  if (!hero) return;
  Vector2D box;
  Vector2D boxSize;
  // The attack box only tells that the hero is attacking; the contact tested is between the hero
  // and the switch.
  if (cooldown == 0.0f && hero->getAttackBox(box, boxSize) && objectsCollide(this, hero)) {
    cooldown = STRIKE_COOLDOWN;
    if (on) {
      turnOff(level);
    } else {
      turnOn(level);
    }
    if (sound) sound->play();
  }
  if (cooldown > 0.0f) {
    cooldown -= dt;
    // The strike test compares with exactly 0, so a remainder below zero must be cut off or no
    // later strike would count.
    if (cooldown <= 0.0f) cooldown = 0.0f;
  }
}

void Switch::turnOn(LevelContext* level) {
  animation.setFrameIndex(0);
  animation.play(TURNING_ON);
  level->addKeys(key);
  on = true;
  onTime = 0.0f;
}

// lastTick starts over here but onTime only in turnOn(), so getOnTime() keeps the length of the
// last run while the switch is off.
void Switch::turnOff(LevelContext* level) {
  on = false;
  lastTick = 0;
  animation.setFrameIndex(0);
  animation.play(TURNING_OFF);
  level->useKeys(key);
}

// A tick still sounding is left to finish, so the last second and the turning off can share one.
void Switch::tick() {
  if (tickSound && !tickSound->isPlaying()) tickSound->play();
}

void Switch::saveState(std::ostream& out) {
  EnemyRecord::writeFlag(out, active);
  EnemyRecord::writeFlag(out, visible);
  EnemyRecord::writeReal(out, onTime);
  EnemyRecord::writeFlag(out, on);
  writeInt32(out, lastTick);
  animation.saveState(out);
}

// The key registry is left alone here. A plate restored as on with a hero still on it sees no
// change and adds no keys again.
void Switch::loadState(std::istream& in) {
  active = EnemyRecord::readFlag(in);
  visible = EnemyRecord::readFlag(in);
  onTime = EnemyRecord::readReal(in, 0.0f);
  on = EnemyRecord::readFlag(in);
  readInt32(in, lastTick);
  animation.loadState(in);
  cooldown = 0.0f;
  image = animation.getCurrentImage();
  frame = animation.getCurrentFrame();
}
