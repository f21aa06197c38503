#include "Objects/Players/MagicianPlayer.h"

#include <algorithm>
#include <cmath>

#include "Audio/Sound.h"
#include "Core/Animation.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Shell/InputDispatcher.h"

MagicianPlayer::MagicianPlayer(const Vector2D& startPosition)
    : Player(startPosition), magicUpTime(0.5f), magicUpTimer(-1.0f), charge(0.0f), drilling(false) {
  jumpHoldTime = 0.5f;
  sequences = Sequences{STANDING, MAGIC, WALK, JUMP_UP, JUMP_FALL, STOPPING, SWORD,
                        STATUE, HURT_GROUND, HURT_AIR, CLIMB};
  buildAt(startPosition);
}

MagicianPlayer::~MagicianPlayer() {}

void MagicianPlayer::loadContent() {
  static const int MAGIC_FRAMES[] = {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 4, 3, 2, 1, 0};
  static const SequenceSpec TABLE[SEQUENCE_COUNT] = {
      {"kid2_standing", 0, 0, nullptr, 0, 12.0f, true},
      {"kid2_magic", 0, 0, MAGIC_FRAMES, 16, 6.0f, false},
      {"kid2_walk", 0, -1, nullptr, 0, 12.0f, true},
      {"kid2_jump", 0, 1, nullptr, 0, 12.0f, false},
      {"kid2_jump", 2, 3, nullptr, 0, 12.0f, true},
      {"kid2_stopping", 0, -1, nullptr, 0, 12.0f, false},
      {"kid2_sword", 0, -1, nullptr, 0, 40.0f, false},
      // Its rate follows the charge once charging.
      {"kid2_drill", 0, -1, nullptr, 0, 12.0f, true},
      {"kid2_statue", 0, -1, nullptr, 0, 12.0f, false},
      {"kid2_hurt", 0, 0, nullptr, 0, 12.0f, true},
      {"kid2_hurt", 1, 1, nullptr, 0, 12.0f, true},
      {"kid2_climb", 0, -1, nullptr, 0, 12.0f, true},
  };
  loadSequences(TABLE, SEQUENCE_COUNT);
  loadSharedContent();
}

void MagicianPlayer::respawn() {
  respawnShared();
  magicUpTimer = -1.0f;
  charge = 0.0f;
  drilling = false;
  // The jump lift the game's progress has reached; a value that is no
  // number leaves the lift as it was.
  LevelContext* running = runningLevel();
  if (running && std::isfinite(running->getPeakJumpAcceleration())) {
    peakJumpAcceleration = running->getPeakJumpAcceleration();
  }
  animation->play(STANDING);
}

void MagicianPlayer::resetActions() {
  resetSharedActions();
  magicUpTimer = -1.0f;
  charge = 0.0f;
  drilling = false;
  stopImpulse();
}

void MagicianPlayer::releaseMagic(bool ignored) {
  // A stun or a switch-out clears the charge, and ends a drill.
  if (ignored) charge = 0.0f;
  InputDispatcher* input = InputDispatcher::instance();
  if (!input->isDown(BUTTON_B) && charge != 0.0f && !drilling) {
    if (charge >= tapTime) {
      drilling = true;
    } else {
      // A tap casts the magic attack ahead; with up held, magic upward.
      if (input->isDown(BUTTON_UP)) {
        magicUpTimer = 0.0f;
      } else {
        attackTimer = 0.0f;
      }
      charge = 0.0f;
      swordSound->play(false);
    }
  }
  if (charge == 0.0f || drilling) dashSound->stop();
}

void MagicianPlayer::updateActions(float dt, LevelContext* frameLevel, bool ignored) {
  releaseMagic(ignored);
  if (!ignored) zoomForCharge(frameLevel->getEnvironment(), charge);

  if (attackTimer >= 0.0f) {
    attackTimer += dt;
    if (attackTimer >= attackTime) attackTimer = -1.0f;
  }
  if (magicUpTimer >= 0.0f) {
    magicUpTimer += dt;
    if (magicUpTimer >= magicUpTime) magicUpTimer = -1.0f;
  }

  if (drilling) {
    // Gravity alone: the drill keeps the horizontal speed it had.
    charge = std::max(0.0f, charge - dt);
    if (charge == 0.0f) drilling = false;
    applyGravity(dt);
    return;
  }

  // Magic upward counts as an attack: no ladder, no charge, no walking on
  // the ground while it runs.
  bool casting = attackTimer != -1.0f || magicUpTimer != -1.0f;
  int dy = verticalInput();
  if (!casting && charge == 0.0f && !ignored) ladderStep(dy);
  if (ignored) climbing = false;
  if (climbing) {
    climbMove(dt, dy);
  } else if (onGround && slideDirection != 0) {
    slideStep(dt);
  } else {
    if (InputDispatcher::instance()->isDown(BUTTON_B) && !casting) {
      charge = std::min(maxCharge, charge + dt);
      swellChargeSound(charge);
    }
    // On the ground the magician stands while it casts or charges; in the
    // air it keeps steering.
    bool busy = casting || charge != 0.0f;
    int dx = ignored || (busy && onGround) ? 0 : horizontalInput();
    walkStep(dt, dx);
  }
  jumpStep(dt, ignored, charge == 0.0f, peakJumpAcceleration, frameLevel);
}

void MagicianPlayer::updateCamera(float, Environment* env) {
  if (charge > tapTime) {
    env->setOffset(shakeOffset(charge));
  } else if (!switchedOut) {
    env->setOffset(Vector2D(0.0f, 0.0f));
  }
}

bool MagicianPlayer::chooseActionSequence(int& sequence) {
  if (magicUpTimer != -1.0f) {
    sequence = SWORD;
    return true;
  }
  if (charge < tapTime) return false;
  // The drill turns faster with the charge: 8 frames a second at the tap
  // time, 60 at the full charge.
  int rate = static_cast<int>(charge * 60.0f / maxCharge);
  animation->getSequence(DRILL)->setFps(std::min(60, std::max(1, rate)));
  sequence = DRILL;
  return true;
}

bool MagicianPlayer::getAttackBox(Vector2D& boxPosition, Vector2D& boxSize) const {
  if (0.2f * attackTime <= attackTimer &&
      static_cast<double>(attackTimer) <= 0.95 * static_cast<double>(attackTime)) {
    boxPosition = position + Vector2D(0.25f * size.x, -0.25f * size.y);
    boxSize = size * 0.33f;
    return true;
  }
  return Player::getAttackBox(boxPosition, boxSize);
}

bool MagicianPlayer::getMagicBox(Vector2D& boxPosition, Vector2D& boxSize) const {
  if (0.3f * magicUpTime <= magicUpTimer && magicUpTimer <= 0.8f * magicUpTime) {
    boxPosition = position + Vector2D(0.25f * size.x, -1.0f * size.y);
    boxSize = size * 0.5f;
    return true;
  }
  return Player::getMagicBox(boxPosition, boxSize);
}

bool MagicianPlayer::getChargeLevel(float& value) const {
  if (charge < tapTime) return Player::getChargeLevel(value);
  value = charge / maxCharge;
  return true;
}

void MagicianPlayer::saveState(std::ostream& out) {
  saveSharedState(out);
  writeFloat(out, magicUpTimer);
  writeFloat(out, charge);
  writeFlag(out, drilling);
  writeFlag(out, climbing);
  writeFloat(out, peakJumpAcceleration);
}

void MagicianPlayer::loadState(std::istream& in) {
  loadSharedState(in);
  magicUpTimer = readFloat(in, -1.0f);
  charge = readFloat(in, 0.0f);
  drilling = readFlag(in);
  climbing = readFlag(in);
  // A lift that is no number keeps the one the level gave.
  peakJumpAcceleration = readFloat(in, peakJumpAcceleration);
  checkLoadedState();
  if (magicUpTimer < 0.0f) magicUpTimer = -1.0f;
  charge = std::min(std::max(charge, 0.0f), maxCharge);
}
