/*
 * Moves a creature up and down on one vertical line under gravity, with the start height as its
 * floor. jumpTimer drives it: -1 means ready to jump, and any other value is the time since the
 * last jump, which both shapes the push upward and holds back the next jump. update tests the hero
 * first, then moves, then advances timer and animation. Dying is read from the current sequence,
 * so the places that play IDLE or JUMP must not do so while it lasts.
 */
#include "Objects/Enemies/JumpingEnemy.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Misc/Utilities.h"
#include "Objects/Enemies/AnimationSpec.h"
#include "Objects/Enemies/EnemyParts.h"
#include "Objects/Enemies/EnemyProperties.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/Players/Player.h"

namespace {

const float GRAVITY = 85.0f;
// Limits falling only; upward speed is negative and passes the min unchanged.
const float MAX_FALL = 25.0f;
// As moveTriggerDistance this selects the creature's own beat instead of the hero's nearness.
const float BY_BEAT = -1.0f;

}  // namespace

JumpingEnemy::JumpingEnemy(const Vector2D& start, const Vector2D&, const PropertyMap& properties)
    : startPosition(start),
      jumpDelay(4.0f),
      jumpInitialSpeed(-20.0f),
      jumpAcceleration(-50.0f),
      jumpPeriod(0.5f),
      jumpTimer(-1.0f),
      moveTriggerDistance(BY_BEAT),
      jumpSound(nullptr),
      beatenSound(nullptr),
      usable(true) {
  kind = KIND_JUMPING_ENEMY;
  position = start;
  EnemyProperties p(properties, "JumpingEnemy");
  if (p.text("idleAnimation").empty() || p.text("jumpAnimation").empty()) {
    usable = false;
    EnemyParts::leaveOut(this, "JumpingEnemy", start, "needs an idleAnimation and a jumpAnimation");
    return;
  }
  // The order of parsing gives the sequences their numbers IDLE, JUMP and DIE, and canDie goes by
  // how many there are.
  parseAnimationSpec(animation, p.text("idleAnimation"), true);
  parseAnimationSpec(animation, p.text("jumpAnimation"), false);
  if (p.has("dieAnimation")) parseAnimationSpec(animation, p.text("dieAnimation"), false);
  // A beat of no length would jump in every frame, never coming down.
  jumpDelay = p.positive("jumpDelay", 4.0f);
  jumpInitialSpeed = p.real("jumpInitialSpeed", -20.0f);
  jumpAcceleration = p.real("jumpAcceleration", -50.0f);
  jumpPeriod = p.real("jumpPeriod", 0.5f);
  moveTriggerDistance = p.real("moveTriggerDistance", BY_BEAT);
  // A random start in the beat shortens the first wait: at 3 of 4 seconds the first jump comes
  // after about 1 more. With a trigger distance it is ready at once.
  jumpTimer = moveTriggerDistance != BY_BEAT ? -1.0f : randomFloat(0.0f, jumpDelay);
  jumpSound = EnemyParts::optionalSound(p, "jumpSound");
  beatenSound = EnemyParts::optionalSound(p, "beatenSound");
}

JumpingEnemy::~JumpingEnemy() {
  delete jumpSound;
  delete beatenSound;
}

// Sets the speed rather than adding to it, so the fall speed built up while resting does not
// weaken the jump.
void JumpingEnemy::jump() {
  jumpTimer = 0.0f;
  animation.play(JUMP);
  velocity.y = jumpInitialSpeed;
  EnemyParts::playIfSet(jumpSound);
}

void JumpingEnemy::update(float dt, LevelContext* level) {
  if (!usable || !level || !level->getEnvironment() || !std::isfinite(dt) || dt < 0.0f) return;
  Player* hero = level->getActivePlayer();
  bool dying = isDying();
  if (dying) {
    // Movement below goes on during dying, so a creature beaten in the air still falls to its
    // start height.
    if (!animation.isPlaying()) {
      active = false;
      visible = false;
    }
  } else if (hero) {
    // Negative y speed means the hero is rising. The distance is taken from the start, not from
    // the creature's present height.
    if (moveTriggerDistance != BY_BEAT && jumpTimer == -1.0f &&
        hero->getPosition().distanceSquared(startPosition) <=
            moveTriggerDistance * moveTriggerDistance &&
        hero->getVelocity().y < 0.0f) {
      jump();
    }
    if (objectsCollide(this, hero)) touch(hero);
  }

  velocity.y = std::min(MAX_FALL, velocity.y + GRAVITY * dt);
  // The test of jumpPeriod also keeps a period of zero from dividing 0 by 0.
  if (jumpTimer >= 0.0f && jumpTimer <= jumpPeriod && jumpPeriod > 0.0f) {
    // The push fades evenly: with -50 over 0.5 seconds it is -25 after 0.25 seconds. It works
    // against gravity, so the default jump rises longer than its initial speed alone would allow.
    velocity.y += jumpAcceleration * (1.0f - jumpTimer / jumpPeriod) * dt;
  }
  position.y += velocity.y * dt;
  if (position.y >= startPosition.y) {
    // The speed is not cleared, so gravity presses the resting creature down again each frame and
    // this line holds it in place.
    position.y = startPosition.y;
    if (!isDying()) animation.play(IDLE);
  }
  // A dying enemy jumps no more: the jump would end its dying.
  if (moveTriggerDistance == BY_BEAT && jumpTimer == -1.0f && !isDying()) jump();
  // A jump begun in this frame counts the frame already. Back at -1, the beat jumps in the next
  // update, while a trigger waits for the hero.
  if (jumpTimer != -1.0f) {
    jumpTimer += dt;
    if (jumpTimer >= jumpDelay) jumpTimer = -1.0f;
  }

  animation.update(dt);
  image = animation.getCurrentImage();
  frame = animation.getCurrentFrame();
  fitToImage(level->getEnvironment());
}

void JumpingEnemy::touch(Player* hero) {
  Vector2D boxPosition;
  Vector2D boxSize;
  // Unlike a mere touch, the box itself must overlap the creature; otherwise the hero is hit even
  // while attacking.
  if (canDie() && hero->getAttackBox(boxPosition, boxSize) &&
      objectOverlapsRect(this, boxPosition, boxSize)) {
    animation.play(DIE);
    EnemyParts::playIfSet(beatenSound);
    return;
  }
  hero->hit(this);
}

void JumpingEnemy::saveState(std::ostream& out) {
  using namespace EnemyRecord;
  writeReal(out, position.x);
  writeReal(out, position.y);
  writeReal(out, velocity.x);
  writeReal(out, velocity.y);
  writeReal(out, jumpTimer);
  writeFlag(out, active);
  writeFlag(out, visible);
  animation.saveState(out);
}

void JumpingEnemy::loadState(std::istream& in) {
  using namespace EnemyRecord;
  position.x = readReal(in, startPosition.x);
  position.y = readReal(in, startPosition.y);
  velocity.x = readReal(in, 0.0f);
  velocity.y = readReal(in, 0.0f);
  // The fallback -1 is the ready state.
  jumpTimer = readReal(in, -1.0f);
  active = readFlag(in);
  visible = readFlag(in);
  readAnimation(in, animation, "JumpingEnemy");
  if (!usable) EnemyParts::keepOut(this);
}
