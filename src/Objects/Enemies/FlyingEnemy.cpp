/*
 * Flies an enemy along an endless path of random way points that is built only as far ahead as it
 * is needed. update runs through exclusive states with early returns: asleep until its keys are
 * there, waiting to come back, and otherwise dying or flying. Only in flight is the hero tested,
 * and touch decides who is hurt. Dying has no flag of its own: it is the animation standing at
 * dieSequence, so whatever changes the sequence also changes the state. The path is followed in
 * both flight and dying, after the touch test.
 */
#include "Objects/Enemies/FlyingEnemy.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Misc/Utilities.h"
#include "Objects/Enemies/AnimationSpec.h"
#include "Objects/Enemies/EnemyParts.h"
#include "Objects/Enemies/EnemyProperties.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/Players/Player.h"

namespace {

const float PI = 3.14159265f;

// y reflected back into [top, bottom] as often as it takes.
float fold(float y, float top, float bottom) {
  // With top 2 and bottom 6, a y of 7.5 gives t = 5.5, which is past the height of 4, so the
  // result is 2 + 8 - 5.5 = 4.5. A y of 1 gives t = 1 and comes back as 3.
  float height = bottom - top;
  // An area without height has one row to fly in, and fmod by zero would give NaN. The negated
  // test also catches a height that is NaN.
  if (!(height > 0.0f)) return top;
  float t = std::fmod(std::fabs(y - top), 2.0f * height);
  return top + (t <= height ? t : 2.0f * height - t);
}

}  // namespace

FlyingEnemy::FlyingEnemy(const Vector2D& start, const Vector2D& areaSize,
                         const PropertyMap& properties)
    : flySequence(-1),
      dieSequence(-1),
      areaTop(start.y - areaSize.y / 2.0f),
      areaBottom(start.y + areaSize.y / 2.0f),
      areaLeft(start.x - areaSize.x / 2.0f),
      areaRight(start.x + areaSize.x / 2.0f),
      speed(1.0f),
      direction(1.0f),
      beatenSound(nullptr),
      splineLength(3.0f),
      enabledKey("_"),
      enabled(true),
      startPosition(start),
      strikeParticles(nullptr),
      usable(true) {
  kind = KIND_FLYING_ENEMY;
  position = start;
  size = Vector2D(0.0f, 0.0f);
  EnemyProperties p(properties, "FlyingEnemy");
  // Leaving here keeps strikeParticles and beatenSound null, which the destructor may delete.
  // Every later use of the sequences is held back by usable.
  if (p.text("image").empty()) {
    usable = false;
    EnemyParts::leaveOut(this, "FlyingEnemy", start, "has no image");
    return;
  }
  flySequence = parseAnimationSpec(animation, p.text("image"), true);
  dieSequence = parseAnimationSpec(animation, propertyOr(properties, "dieImage", "enemies/bright.png"),
                                   false);
  speed = p.positive("speed", 1.0f);
  beatenSound = EnemyParts::optionalSound(p, "beatenSound");
  splineLength = p.positive("splineLength", 3.0f);
  enabledKey = propertyOr(properties, "enabledKey", "_");
  // The mere presence of the property puts the enemy to sleep, whatever its text.
  enabled = !p.has("enabledKey");
  resurrection.time = p.real("resurrectionTime", 20.0f);
  resurrection.distance = p.real("resurrectDistance", 15.0f);
  strikeParticles =
      new FrameList(propertyOr(properties, "strikeParticleImage", "enemies/strike_particle.png"), false);

  path.speed = speed;
  // The path needs this first point before extendPath, because addWayPoint measures each step from
  // the last point.
  path.addPointWithDuration(startPosition, 1.0f);
  extendPath();
  animation.play(flySequence);
}

FlyingEnemy::~FlyingEnemy() {
  delete strikeParticles;
  delete beatenSound;
}

bool FlyingEnemy::isDying() const {
  return usable && animation.getCurrentSequenceIndex() == dieSequence;
}

void FlyingEnemy::extendPath() {
  while (path.needsPoints()) addWayPoint();
}

void FlyingEnemy::addWayPoint() {
  // Level or dipping (y grows downward), turned around while flying left.
  double r = randomDoubleBetween(0.0, 1.0);
  // r from 0 to 1 gives about -22 to +50 degrees. The cosine stays positive over that range, so
  // each step gains ground in the flight direction. The half turn for flying left flips the
  // vertical part too, so there the same angles mostly lead upward.
  float angle = static_cast<float>((r + 0.4 - 0.7) * 3.14159265 * 0.4);
  if (direction < 0.0f) angle += PI;
  Vector2D last = path.lastPoint();
  Vector2D p = last + Vector2D(std::cos(angle), std::sin(angle)) * splineLength;
  p.y = fold(p.y, areaTop, areaBottom);
  // edge equals p.x as long as the step stays between the sides.
  float edge = p.x > areaRight ? areaRight : (p.x < areaLeft ? areaLeft : p.x);
  if (edge == p.x) {
    path.addPoint(p);
    return;
  }
  // Where the step crosses the side: reached twice, to turn back there.
  float y = last.y + (p.y - last.y) / (p.x - last.x) * (edge - last.x);
  // The crossing is found by proportion: from (9, 3) to (11, 4) with the right side at 10, y is
  // 3.5. With last inside the area, p.x differs from last.x here, so the division has a divisor.
  // The next way point then heads away from this side.
  direction = edge == areaRight ? -1.0f : 1.0f;
  path.addPoint(Vector2D(edge, y));
  path.addPoint(Vector2D(edge, y));
}

void FlyingEnemy::update(float dt, LevelContext* level) {
  if (!usable || !level || !level->getEnvironment() || !std::isfinite(dt) || dt < 0.0f) return;
  Environment* env = level->getEnvironment();
  if (!enabled) {
    visible = false;
    // Asked anew in each update while asleep. The frame that wakes the enemy still returns, so
    // flight and touching begin with the next one.
    if (level->useKeys(enabledKey)) {
      enabled = true;
      visible = true;
    }
    return;
  }
  if (resurrection.waiting) {
    if (resurrection.update(dt, level->getActivePlayer(), position)) {
      // Back at the start; from the next frame on it flies its path again.
      visible = true;
      // The path is neither reset nor advanced during the wait, so the next followPath takes the
      // position from where the path stood.
      position = startPosition;
      animation.play(flySequence);
    }
    return;
  }
  // A size of zero means not measured yet. It is measured once and then kept, since the sign of
  // size.x carries the mirroring.
  if (size.x == 0.0f && size.y == 0.0f) {
    image = animation.getCurrentImage();
    fitToImage(env);
  }
  if (isDying()) {
    FrameList* current = animation.getCurrentImage();
    // The dying frames may differ in size from the flying ones, so the size is taken from them
    // directly. It is positive here, and followPath mirrors it again.
    size = env->pixelsToTiles(Vector2D(static_cast<float>(current->getFrameWidth()),
                                       static_cast<float>(current->getFrameHeight())));
    if (!animation.isPlaying()) {
      visible = false;
      if (resurrection.start()) {
        // Forces a new measurement from the flying image after the return, or the enemy would keep
        // the size of its dying frames.
        size = Vector2D(0.0f, 0.0f);
      } else {
        active = false;
      }
    }
  } else {
    Player* hero = level->getActivePlayer();
    if (hero && hero->isActive() && objectsCollide(this, hero)) touch(hero, dt, level);
  }
  animation.update(dt);
  followPath(dt);
  image = animation.getCurrentImage();
  frame = animation.getCurrentFrame();
}

void FlyingEnemy::touch(Player* hero, float dt, LevelContext* level) {
  Vector2D v = hero->getVelocity();
  // Takes a point 0.3 of the hero's height below his position, moved back by this frame's fall,
  // and asks whether it was above the enemy. At y 5, height 2, speed 10 and dt 0.02 that is 5 +
  // 0.6 - 0.2 = 5.4, which beats an enemy at 5.5. This comes before the attack box, so a jump with
  // the box out still bounces.
  if (hero->getPosition().y + 0.3f * hero->getSize().y - dt * v.y < position.y && v.y > 0.0f &&
      !hero->isHurt() && !hero->isClimbing()) {
    die();
    EnemyParts::addBurst(level, position, 8, strikeParticles);
    EnemyParts::bounce(hero);
    return;
  }
  Vector2D boxPosition;
  Vector2D boxSize;
  // The box is not compared with the enemy; its position only places the burst.
  if (hero->getAttackBox(boxPosition, boxSize)) {
    die();
    EnemyParts::addBurst(level, boxPosition, 8, strikeParticles);
    return;
  }
  hero->hit(this);
}

void FlyingEnemy::die() {
  animation.play(dieSequence);
  EnemyParts::playIfSet(beatenSound);
}

void FlyingEnemy::followPath(float dt) {
  // Drops the last frame's mirroring, so a step without sideways movement leaves the enemy facing
  // right.
  size.x = std::fabs(size.x);
  path.advance(dt);
  extendPath();
  // Way points closer in time than a frame (the doubled points at the
  // sides, or an area of no width) are passed in the same frame; a path
  // left behind would be read far past its segment's end.
  for (int i = 0; i < 64 && path.elapsed >= path.points[1].duration; ++i) {
    path.advance(0.0f);
    extendPath();
  }
  Vector2D q = path.position();
  // The sheets face right: mirrored while the step goes left.
  if (q.x - position.x < 0.0f) size.x = -size.x;
  position = q;
}

void FlyingEnemy::saveState(std::ostream& out) {
  using namespace EnemyRecord;
  // The order is the record's format and must match loadState. The path is not part of it.
  writeFlag(out, active);
  writeFlag(out, visible);
  writeFlag(out, enabled);
  writeFlag(out, resurrection.waiting);
  writeReal(out, position.x);
  writeReal(out, position.y);
  writeReal(out, startPosition.x);
  writeReal(out, startPosition.y);
  writeReal(out, direction);
  writeReal(out, resurrection.timer);
  animation.saveState(out);
}

void FlyingEnemy::loadState(std::istream& in) {
  using namespace EnemyRecord;
  active = readFlag(in);
  visible = readFlag(in);
  enabled = readFlag(in);
  resurrection.waiting = readFlag(in);
  Vector2D at;
  // NAN as the fallback marks a bad coordinate. The choice has to wait until startPosition has
  // been read, as it replaces both coordinates together.
  at.x = readReal(in, NAN);
  at.y = readReal(in, NAN);
  startPosition.x = readReal(in, startPosition.x);
  startPosition.y = readReal(in, startPosition.y);
  // A place that is no number is the start.
  position = std::isnan(at.x) || std::isnan(at.y) ? startPosition : at;
  direction = readReal(in, 1.0f) < 0.0f ? -1.0f : 1.0f;
  resurrection.timer = readReal(in, 0.0f);
  readAnimation(in, animation, "FlyingEnemy");
  // Comes last, because the flags read above could otherwise make an unusable enemy active again.
  if (!usable) EnemyParts::keepOut(this);
}
