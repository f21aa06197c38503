/*
 * Runs a block through a cycle of hanging, falling, landing and waiting. There is no single state
 * variable: update picks the step from waitingToResurrect, the current animation sequence and
 * falling, in that order. watchForHero starts the fall, fall detects the ground, vanish hides the
 * block and waitToComeBack puts it back at its start. Its position stays at the landing place
 * during the wait, because the hero's distance is measured from there.
 */
#include "Objects/Enemies/FallingBlock.h"

#include <algorithm>
#include <cmath>

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Objects/Enemies/AnimationSpec.h"
#include "Objects/Enemies/EnemyProperties.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/Others/ParticlesEffect.h"
#include "Objects/Players/Player.h"

namespace {

const int LANDING_BURST = 10;

}  // namespace

FallingBlock::FallingBlock(const Vector2D& start, const Vector2D&, const PropertyMap& properties)
    : idleSequence(0),
      fallSequence(-1),
      hitSequence(-1),
      velocity(0.0f, 0.0f),
      fallSound(nullptr),
      hitSound(nullptr) {
  EnemyProperties settings(properties, "FallingBlock");
  kind = KIND_FALLING_BLOCK;
  startPosition = start;
  position = startPosition;
  std::string sheet = settings.text("image");
  AnimationSpecVariant slash = AnimationSpecVariant::Slash;
  idleSequence = parseAnimationSpec(animation, sheet, settings.text("idleAnimation"), true, slash);
  if (settings.has("fallAnimation")) {
    fallSequence = parseAnimationSpec(animation, sheet, settings.text("fallAnimation"), true, slash);
  }
  if (settings.has("hitAnimation")) {
    // Passed false where the other two pass true: update waits for this sequence to stop playing
    // before the block vanishes.
    hitSequence = parseAnimationSpec(animation, sheet, settings.text("hitAnimation"), false, slash);
  }
  fallAcceleration = settings.real("fallAcceleration", 40.0f);
  fallMaxSpeed = settings.real("fallMaxSpeed", 20.0f);
  fallTriggerDistance = settings.real("fallTriggerDistance", 8.0f);
  resurrectionTime = settings.real("resurrectionTime", 5.0f);
  resurrectDistance = settings.real("resurrectDistance", 30.0f);
  brickParticles = new FrameList(
      propertyOr(properties, "brickParticleImage", "objects/sand_cloud.png"), false);
  if (settings.has("fallSound")) fallSound = new Sound(settings.text("fallSound"));
  if (settings.has("hitSound")) hitSound = new Sound(settings.text("hitSound"));
  falling = false;
  waitingToResurrect = false;
  resurrectionTimer = 0.0f;
  animation.play(idleSequence);
}

FallingBlock::~FallingBlock() {
  delete brickParticles;
  delete fallSound;
  delete hitSound;
}

// While the block waits, nothing below the first test runs, so its picture and size stay as they
// were.
void FallingBlock::update(float dt, LevelContext* level) {
  if (waitingToResurrect) {
    waitToComeBack(dt, level);
    return;
  }
  // Must come before the test of falling, which stays true after the landing until the block comes
  // back. Otherwise the block would go on falling during its landing animation.
  if (animation.getCurrentSequenceIndex() == hitSequence) {
    if (!animation.isPlaying()) vanish();
  } else if (!falling) {
    watchForHero(level);
  } else {
    fall(dt, level);
  }
  animation.update(dt);
  image = animation.getCurrentImage();
  frame = animation.getCurrentFrame();
  fitToImage(level->getEnvironment());
}

void FallingBlock::waitToComeBack(float dt, LevelContext* level) {
  resurrectionTimer -= dt;
  Player* hero = level->getActivePlayer();
  // Without a hero the timer keeps running below 0, so the distance is tested on the first frame
  // that has one.
  if (resurrectionTimer > 0.0f || !hero) return;
  Vector2D d = hero->getPosition() - position;
  // A square region, not a circle: with a distance of 30, a hero 10 across and 40 down lets the
  // block return.
  if (std::fabs(d.x) <= resurrectDistance && std::fabs(d.y) <= resurrectDistance) {
    // The hero is still near where the block landed: it tries again later.
    resurrectionTimer = resurrectionTime;
    return;
  }
  visible = true;
  waitingToResurrect = false;
  falling = false;
  position = startPosition;
  // The speed is kept: the next fall starts with the speed of the last landing.
  animation.play(idleSequence);
}

void FallingBlock::watchForHero(LevelContext* level) {
  Player* hero = level->getActivePlayer();
  if (!hero) return;
  Vector2D d = hero->getPosition() - position;
  // Compares squares to avoid a root. With a reach of 8, a hero 3 across and 6 below triggers the
  // fall (45 against 64), while 6 and 6 does not (72). y grows downwards, so a hero level with the
  // block or above it has d.y <= 0.
  if (d.x * d.x + d.y * d.y > fallTriggerDistance * fallTriggerDistance || d.y <= 0.0f) return;
  falling = true;
  if (fallSequence >= 0) animation.play(fallSequence);
  if (fallSound) fallSound->play(false);
}

void FallingBlock::fall(float dt, LevelContext* level) {
  // The cap works downwards only: at 19.9 with 40 * 0.02 added, 20.7 is cut to 20.
  velocity.y = std::min(velocity.y + fallAcceleration * dt, fallMaxSpeed);
  Vector2D displacement = velocity * dt;
  // The ground is tested with a rectangle of seven tenths of the block's size.
  Vector2D moved = level->getEnvironment()->clipMovement(position, size * 0.7f, displacement);
  // Only a shortened vertical move is a landing.
  if (moved.y != displacement.y) {
    if (hitSequence < 0) {
      vanish();
    } else {
      animation.play(hitSequence);
    }
    if (hitSound) hitSound->play(false);
    level->addObject(new ParticlesEffect(position, LANDING_BURST, brickParticles, 0));
  }
  // Applied on landing too, so the block covers the part of the step that was free. The burst
  // above was placed at the position before this step.
  position += moved;
  Player* hero = level->getActivePlayer();
  if (hero && objectsCollide(this, hero)) hero->hit(this);
}

void FallingBlock::vanish() {
  visible = false;
  // Exactly 0 ends the block for good: it becomes inactive and no wait is started.
  if (resurrectionTime == 0.0f) {
    active = false;
    return;
  }
  waitingToResurrect = true;
  resurrectionTimer = resurrectionTime;
}

int32_t FallingBlock::savedValueCount() { return 9; }

// Visible comes before active here, the reverse of the emitters' record, so writeEmitter cannot
// replace these lines. The order must match loadState, and the number of values savedValueCount.
void FallingBlock::saveState(std::ostream& out) {
  using namespace EnemyRecord;
  writeFlag(out, visible);
  writeFlag(out, active);
  writeFlag(out, waitingToResurrect);
  writeReal(out, position.x);
  writeReal(out, position.y);
  writeReal(out, velocity.x);
  writeReal(out, velocity.y);
  writeReal(out, resurrectionTimer);
  writeReal(out, resurrectDistance);
}

void FallingBlock::loadState(std::istream& in) {
  using namespace EnemyRecord;
  visible = readFlag(in);
  active = readFlag(in);
  waitingToResurrect = readFlag(in);
  position.x = readReal(in, startPosition.x);
  position.y = readReal(in, startPosition.y);
  velocity.x = readReal(in, 0.0f);
  velocity.y = readReal(in, 0.0f);
  resurrectionTimer = readReal(in, resurrectionTime);
  float distance = readReal(in, resurrectDistance);
  // A negative distance would never count the hero as near, so the level's own setting is kept
  // instead.
  if (distance >= 0.0f) resurrectDistance = distance;
  // The block hangs where it was saved; it falls on once the hero passes below.
  falling = false;
}
