/*
 * Watches the hero from update and opens the door once, either by using up keys or by timing a
 * push. Opening changes the tiles, plays the sound and clears the active flag. Only the opened
 * flag is saved; after a load the next update repeats the tile change silently.
 */
#include "Objects/Others/Door.h"

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/LevelContext.h"
#include "Misc/Utilities.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Objects/Players/Player.h"
#include "Objects/TileRect.h"

Door::Door(const Vector2D& centre, const Vector2D& doorSize, const PropertyMap& properties)
    : openFromLeft(propertyOr(properties, "direction", "") == "left"),
      key(propertyOr(properties, "key", "_")),
      totalOpenTime(0.0f),
      pushTime(0.0f),
      opened(false),
      sound(optionalSound(properties, "sound")) {
  kind = KIND_DOOR;
  position = centre;
  size = doorSize;
  auto seconds = properties.find("totalOpenTime");
  if (seconds != properties.end()) totalOpenTime = static_cast<float>(stringToInt(seconds->second));
}

Door::~Door() { delete sound; }

void Door::update(float dt, LevelContext* level) {
  if (opened) {
    // Restored open: the freshly loaded map gets the open door again.
    openTiles(level);
    active = false;
    return;
  }
  Player* hero = level->getActivePlayer();
  if (!hero) return;
  float d = position.x - hero->getPosition().x;
  // A positive d means the hero is left of the door's centre; exactly at the centre neither side
  // counts.
  bool rightSide = openFromLeft ? d > 0.0f : d < 0.0f;
  if (!rightSide || !objectsCollide(this, hero)) {
    // Only an unbroken push counts: letting go or changing sides starts the time again from zero.
    pushTime = 0.0f;
    return;
  }
  // With an open time set, the keys are never asked for.
  if (totalOpenTime == 0.0f) {
    if (level->useKeys(key)) open(level);
    return;
  }
  pushTime += dt;
  if (pushTime >= totalOpenTime) open(level);
}

void Door::open(LevelContext* level) {
  openTiles(level);
  if (sound) sound->play(false);
  opened = true;
  active = false;
}

void Door::openTiles(LevelContext* level) {
  Environment* env = level->getEnvironment();
  TileRect cells = TileRect::around(position, size);
  cells.copyTiles2(env);
  cells.fillFlags(env, 0);
}

void Door::saveState(std::ostream& out) { EnemyRecord::writeFlag(out, opened); }

void Door::loadState(std::istream& in) {
  opened = EnemyRecord::readFlag(in);
  // Needed in both cases: a closed door must watch the hero again, and an opened one needs one
  // update to restore its tiles.
  active = true;
}
