/*
 * Shows a hint while the active hero is in range, either by asking the level for a HUD tip or by
 * drawing an animated picture. Each update() settles first whether the tip is switched off, then
 * whether the hero is in range, and only then shows anything. tipTimer measures one visit and is
 * reset when the hero leaves.
 */
#include "Objects/Others/Tip.h"

#include "Audio/Sound.h"
#include "Core/Animation.h"
#include "Core/Collisions.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Objects/Players/Player.h"
#include "Shell/Game.h"

Tip::Tip(const Vector2D& centre, const Vector2D& tipSize, const PropertyMap& properties)
    : animation(nullptr),
      sound(optionalSound(properties, "sound")),
      disableKey(propertyOr(properties, "disableKey", "_")),
      enabled(true),
      particleImage(nullptr),
      locationAware(propertyOr(properties, "locationAware", "") == "true"),
      messageTime(optionalNumber(properties, "messageTime", 5.0f)),
      locationDistance(optionalNumber(properties, "locationDistance", 3.0f)),
      tipTimer(-1.0f),
      areaSize(tipSize) {
  kind = KIND_TIP;
  position = centre;
  size = tipSize;
  // An image wins: hudTip is read only without one, and its being empty is what leads update() to
  // the picture.
  auto picture = properties.find("image");
  if (picture != properties.end()) {
    FrameList* sheet = new FrameList(picture->second, false);
    animation = new Animation();
    animation->play(animation->addSequence(sheet, 0, sheet->getFrameCount() - 1, 12.0f, true));
    image = sheet;
    particleImage = new FrameList(propertyOr(properties, "particleImage", picture->second), false);
  } else {
    hudTip = propertyOr(properties, "hudTip", "");
    visible = false;
  }
}

Tip::~Tip() {
  delete particleImage;
  delete animation;
  delete sound;
}

bool Tip::inRange(const Player* hero) const {
  if (locationAware) {
    // Compares squares to spare a root: a distance of 3 tiles is tested as 9.
    return position.distanceSquared(hero->getPosition()) <= locationDistance * locationDistance;
  }
  return objectOverlapsRect(hero, position, areaSize);
}

void Tip::update(float dt, LevelContext* level) {
  if (!enabled) {
    visible = false;
    // Only a tip with a key can stay off.
    if (disableKey == "_") {
      enabled = true;
      visible = animation != nullptr;
    }
    return;
  }
  // The keys are only asked for, not used up, so other objects can still need them.
  if (disableKey != "_" && level->hasKeys(disableKey)) {
    enabled = false;
    visible = false;
    return;
  }
  Player* hero = level->getActivePlayer();
  // Without a hero the visibility and the timer stay as they were.
  if (!hero) return;
  if (!inRange(hero)) {
    visible = false;
    tipTimer = -1.0f;
    return;
  }
  if (!hudTip.empty()) {
    // Returns before the timer starts, so the visit's time does not run while the shops are off.
    if (hudTip == "store" && !Game::instance()->shopsEnabled) return;
    if (tipTimer == -1.0f) tipTimer = 0.0f;
    // Keeps counting past messageTime, so a tip that has run out stays away until the hero leaves
    // and returns.
    tipTimer += dt;
    // Renewed every frame: shown for messageTime and half a second more.
    if (tipTimer < messageTime) level->setTip(hudTip, 0.5f);
  } else if (animation) {
    visible = true;
    animation->update(dt);
    showAnimationFrame(*animation, level->getEnvironment());
  }
}

// tipTimer is not saved. The animation's record is there only for an image tip, so the tip must be
// loaded with the same form it was saved with.
void Tip::saveState(std::ostream& out) {
  EnemyRecord::writeFlag(out, active);
  EnemyRecord::writeFlag(out, visible);
  EnemyRecord::writeFlag(out, enabled);
  if (animation) animation->saveState(out);
}

void Tip::loadState(std::istream& in) {
  active = EnemyRecord::readFlag(in);
  visible = EnemyRecord::readFlag(in);
  enabled = EnemyRecord::readFlag(in);
  if (animation) animation->loadState(in);
}
