// The flight of one bouncing object: pull, rolling frames, rebounds, the
// vanishing cells and the hit on the hero.
#include <cmath>

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Core/Map.h"
#include "Graphics/FrameList.h"
#include "Objects/Enemies/BouncingObjectSource.h"
#include "Objects/Enemies/Projectile.h"
#include "Objects/ObjectKind.h"
#include "Objects/Players/Player.h"

typedef BouncingObjectSource::BouncingObject BouncingObject;

BouncingObject::BouncingObject(const Vector2D& startPosition, const Vector2D& startVelocity,
                               const Vector2D& pull, FrameList* sheet, float framesPerTile,
                               Sound* sound)
    : velocity(startVelocity),
      acceleration(pull),
      frameTime(0.0f),
      animationSpeed(framesPerTile),
      bounceSound(sound) {
  image = sheet;
  position = startPosition;
  kind = KIND_BOUNCING_OBJECT;
}

BouncingObject::~BouncingObject() {}

// Turns horizontal travel into frames: at 3 frames per tile, 0.5 tiles to the right advance
// frameTime by 1.5. Leftward speed is negative, so the sheet runs backwards.
void BouncingObject::turnFrames(float dt) {
  float count = static_cast<float>(image ? image->getFrameCount() : 0);
  frameTime += animationSpeed * dt * velocity.x;
  if (count < 1.0f) {
    frameTime = 0.0f;
  } else {
    // Wraps in both directions, because floor rounds down for negative values too: with 8 frames,
    // -0.5 becomes -0.5 + 8 = 7.5, which shows frame 7.
    frameTime -= count * std::floor(frameTime / count);
    // Rounding can land a tiny negative value on count itself.
    if (!(frameTime >= 0.0f && frameTime < count)) frameTime = 0.0f;
  }
  frame = static_cast<int>(frameTime);
}

// Handles one axis. Wanted 0.5 but made 0.2 moves the coordinate back by 0.3 and turns a speed of
// 10 into -9.
bool BouncingObject::rebound(float wanted, float made, float& coordinate, float& speed,
                             float stopBelow) {
  if (made == wanted) {
    coordinate += made;
    return false;
  }
  coordinate -= wanted - made;
  // Judged before the damping: with a limit of 10, an impact at 10.5 counts as a bounce, although
  // the remaining 9.45 is then set to 0.
  bool bounced = std::fabs(speed) >= stopBelow;
  speed *= -0.9f;
  if (std::fabs(speed) < stopBelow) speed = 0.0f;
  return bounced;
}

void BouncingObject::update(float dt, LevelContext* level) {
  Environment* env = level->getEnvironment();
  velocity += acceleration * dt;
  turnFrames(dt);
  // The size has to fit the current frame before the movement is clipped with it.
  fitToImage(env);

  Vector2D displacement = velocity * dt;
  Vector2D moved = env->clipMovement(Vector2D(position.x, position.y - 0.5f), size, displacement);
  // Vanishing cells count only when a move was cut short; the test uses the rectangle where the
  // shortened move would end.
  if (moved.x != displacement.x || moved.y != displacement.y) {
    Vector2D corner = position + moved - size * anchor;
    if (env->rectHasFlag(corner, size, FLAG_SINK)) {
      if (bounceSound) bounceSound->play(false);
      level->removeObject(this);
      active = false;
      visible = false;
      return;
    }
  }

  // A rebound sounds only when it had speed: an object at rest on the floor
  // is blocked every other frame and would otherwise sound each time.
  bool bounced = rebound(displacement.y, moved.y, position.y, velocity.y,
                         std::fabs(acceleration.y / 5.0f));
  // The call stands left of the || so that it runs even after a vertical bounce; the other way
  // round, the horizontal move would be skipped in that frame.
  bounced = rebound(displacement.x, moved.x, position.x, velocity.x, 1.0f) || bounced;
  if (bounced && bounceSound) bounceSound->play(false);

  if (hasLeftTheMap(this, env)) {
    level->removeObject(this);
    active = false;
    visible = false;
    return;
  }

  Player* hero = level->getActivePlayer();
  if (hero && objectsCollide(this, hero)) hero->hit(this);
}
