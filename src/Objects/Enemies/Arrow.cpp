/*
 * Moves an arrow by its velocity times dt on each update, as far as the environment lets it. A
 * shortened move or leaving the map removes it from the level, and the hit test against the active
 * hero comes last, at the new position.
 */
#include "Objects/Enemies/Arrow.h"

#include "Core/Collisions.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Objects/Enemies/Projectile.h"
#include "Objects/ObjectKind.h"
#include "Objects/Players/Player.h"

Arrow::Arrow(const Vector2D& startPosition, const Vector2D& flightVelocity, FrameList* sheet,
             int sheetFrame)
    : velocity(flightVelocity) {
  kind = KIND_ARROW;
  position = startPosition;
  image = sheet;
  frame = sheetFrame;
}

Arrow::~Arrow() {}

void Arrow::update(float dt, LevelContext* level) {
  Environment* env = level->getEnvironment();
  fitToImage(env);
  Vector2D displacement = velocity * dt;
  // The box is copied before the signs change, so clipping sees the size as fitted while the
  // negative size mirrors the sprite.
  Vector2D box = size;
  if (velocity.x < 0.0f) size.x = -size.x;
  if (velocity.y < 0.0f) size.y = -size.y;
  Vector2D moved = env->clipMovement(position, box, displacement);
  bool blocked = moved.x != displacement.x || moved.y != displacement.y;
  // The arrow still makes the part of the move it could.
  position += moved;
  if (blocked || hasLeftTheMap(this, env)) level->removeObject(this);

  Player* hero = level->getActivePlayer();
  if (hero && hero->isActive() && objectsCollide(this, hero)) hero->hit(this);
}
