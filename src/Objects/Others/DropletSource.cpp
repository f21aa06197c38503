/*
 * Drops a single reused droplet again and again from a fixed point. The source counts down, puts
 * the droplet back at its own position and activates it, then forwards updates until the droplet
 * finds its fall cut short and deactivates itself. Drawing depends on visibility instead, so a
 * landed droplet stays on show until the next start.
 */
#include "Objects/Others/DropletSource.h"

#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Misc/Utilities.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"

DropletSource::Droplet::Droplet(const Vector2D& start, FrameList* sheet) : fallSpeed(1.0f) {
  animation.play(animation.addSequence(sheet, 0, sheet->getFrameCount() - 1, 12.0f, true));
  position = start;
  // Waiting for the first start; without an image it draws nothing yet.
  active = false;
}

DropletSource::Droplet::~Droplet() {}

void DropletSource::Droplet::update(float dt, LevelContext* level) {
  Environment* env = level->getEnvironment();
  animation.update(dt);
  showAnimationFrame(animation, env);
  Vector2D wanted(0.0f, dt * fallSpeed);
  // The fall is clipped with half the sprite's size, from a point 0.3 tiles above the position.
  Vector2D moved = env->clipMovement(position + Vector2D(0.0f, -0.3f), size * 0.5f, wanted);
  if (moved.y != wanted.y) active = false;  // landed
  position += moved;
}

DropletSource::DropletSource(const Vector2D& at, const PropertyMap& properties)
    : droplet(at, new FrameList(propertyOr(properties, "image", ""), false)),
      dropTimer(0.0f),
      // Read without a default: an absent key is 0.
      dropSpeed(optionalNumber(properties, "dropSpeed", 0.0f)),
      delay(optionalNumber(properties, "delay", 0.0f)) {
  kind = KIND_DROPLET_SOURCE;
  position = at;
  // A random share of the delay keeps sources with equal delays from dripping in step.
  dropTimer = randomFloat(0.0f, 1.0f) * delay;
}

DropletSource::~DropletSource() {}

void DropletSource::update(float dt, LevelContext* level) {
  dropTimer -= dt;
  // The timer also runs during the fall: with a delay of 2 seconds, a half-second fall restarts 2
  // seconds after the last start, a 3-second one in the update after landing.
  if (dropTimer <= 0.0f && !droplet.isActive()) {
    dropTimer = delay;
    droplet.setPosition(position);
    droplet.fallSpeed = dropSpeed;
    droplet.setActive(true);
    droplet.setVisible(true);
  }
  if (droplet.isActive()) droplet.update(dt, level);
}

void DropletSource::draw(LevelContext* level) {
  if (droplet.isVisible()) droplet.draw(level);
}
