/*
 * Turns a countdown into arrows: when ShotTimer::due reports that the delay has run out, update
 * hands the level a new Arrow with a purely horizontal velocity. The arrows are all given the one
 * frame list loaded in the constructor, which the destructor deletes together with the sound.
 */
#include "Objects/Enemies/ArrowThrower.h"

#include "Audio/Sound.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Objects/Enemies/Arrow.h"
#include "Objects/Enemies/EnemyProperties.h"
#include "Objects/Enemies/ShotTimer.h"
#include "Objects/ObjectKind.h"

ArrowThrower::ArrowThrower(const Vector2D& startPosition, const PropertyMap& properties)
    : shotSound(nullptr) {
  EnemyProperties settings(properties, "ArrowThrower");
  // Kept with its alpha mask: the arrows hit the hero by their pixels.
  arrowFrames = new FrameList(settings.text("image"), true);
  position = startPosition;
  speed = settings.real("speed", 20.0f);
  // A delay of 0 would shoot an arrow every frame.
  delay = settings.positive("delay", 5.0f);
  // Starting at the full delay makes the first shot come one whole period after creation, 5
  // seconds by default.
  shotTimer = delay;
  visible = false;
  active = true;
  kind = KIND_ARROW_THROWER;
  if (settings.has("sound")) shotSound = new Sound(settings.text("sound"));
}

ArrowThrower::~ArrowThrower() {
  delete arrowFrames;
  delete shotSound;
}

void ArrowThrower::update(float dt, LevelContext* level) {
  if (!ShotTimer::due(shotTimer, delay, dt)) return;
  level->addObject(new Arrow(position, Vector2D(speed, 0.0f), arrowFrames, 0));
  if (shotSound) shotSound->play(false);
}

// Must equal the number of values in the record: active, visible and the timer.
int32_t ArrowThrower::savedValueCount() { return 3; }

void ArrowThrower::saveState(std::ostream& out) {
  ShotTimer::save(out, active, visible, shotTimer);
}

void ArrowThrower::loadState(std::istream& in) {
  ShotTimer::load(in, active, visible, shotTimer, delay);
}
