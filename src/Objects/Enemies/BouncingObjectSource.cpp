/*
 * Releases bouncing objects on a countdown: update waits for ShotTimer::due, then gives the level
 * a new object with the configured start values. The source stays where it is, and its velocity
 * and acceleration serve as launch settings for the objects. Their flight runs in
 * BouncingObject::update.
 */
#include "Objects/Enemies/BouncingObjectSource.h"

#include "Audio/Sound.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Objects/Enemies/EnemyProperties.h"
#include "Objects/Enemies/ShotTimer.h"
#include "Objects/ObjectKind.h"

BouncingObjectSource::BouncingObjectSource(const Vector2D& startPosition,
                                           const PropertyMap& properties)
    : bounceSound(nullptr) {
  EnemyProperties settings(properties, "BouncingObjectSource");
  kind = KIND_BOUNCING_OBJECT_SOURCE;
  // Kept with its alpha mask: the objects hit the hero by their pixels.
  image = new FrameList(settings.text("image"), true);
  position = startPosition;
  velocity = settings.vector("velocity", Vector2D(5.0f, 0.0f));
  acceleration = settings.vector("acceleration", Vector2D(0.0f, 50.0f));
  animationSpeed = settings.real("animationSpeed", 3.0f);
  // A delay of 0 would release an object every frame.
  delay = settings.positive("delay", 5.0f);
  // A full delay passes before the first release.
  shotTimer = delay;
  if (settings.has("sound")) bounceSound = new Sound(settings.text("sound"));
  visible = false;
  active = true;
}

BouncingObjectSource::~BouncingObjectSource() {
  // Objects in flight hold these same two pointers and do not delete them, so the source has to
  // outlive their last update.
  delete image;
  delete bounceSound;
}

void BouncingObjectSource::update(float dt, LevelContext* level) {
  if (!ShotTimer::due(shotTimer, delay, dt)) return;
  level->addObject(
      new BouncingObject(position, velocity, acceleration, image, animationSpeed, bounceSound));
}

int32_t BouncingObjectSource::savedValueCount() { return 3; }

void BouncingObjectSource::saveState(std::ostream& out) {
  ShotTimer::save(out, active, visible, shotTimer);
}

void BouncingObjectSource::loadState(std::istream& in) {
  ShotTimer::load(in, active, visible, shotTimer, delay);
}
