// The part of a hero's saved record that both heroes write alike. Flags are
// one byte, ints four, floats are written as 8-byte doubles, the animation as
// its 24-byte block, all little-endian. A value whose read fails is 0, and so
// is every value after it. Values that the stream holds but no play can
// reach (no number, a facing of 0, a push without a length) are put back into
// range, so that a damaged file never reaches the physics.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "Core/Animation.h"
#include "Core/ProgressRecords.h"
#include "Misc/Log.h"
#include "Objects/Players/Player.h"

void Player::writeFlag(std::ostream& out, bool value) { writeByte(out, value ? 1 : 0); }

void Player::writeFloat(std::ostream& out, float value) {
  writeDouble(out, static_cast<double>(value));
}

bool Player::readFlag(std::istream& in) {
  uint8_t value = 0;
  readByte(in, value);
  return value != 0;
}

float Player::readFloat(std::istream& in, float fallback) {
  double value = 0.0;
  if (!readDouble(in, value)) return 0.0f;
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return fallback;
  return static_cast<float>(value);
}

void Player::saveSharedState(std::ostream& out) const {
  writeFlag(out, active);
  writeFlag(out, visible);
  writeFloat(out, checkPoint.x);
  writeFloat(out, checkPoint.y);
  writeFloat(out, position.x);
  writeFloat(out, position.y);
  writeFloat(out, velocity.x);
  writeFloat(out, velocity.y);
  writeInt32(out, facing);
  writeFlag(out, onGround);
  writeInt32(out, slideDirection);
  writeFlag(out, switchedOut);
  writeFlag(out, impulseLocksInput);
  writeFloat(out, impulseTimeLeft);
  writeFloat(out, impulseDuration);
  writeFloat(out, impulse.x);
  writeFloat(out, impulse.y);
  writeInt32(out, energy);
  animation->saveState(out);
  writeFloat(out, idleTimer);
  writeFloat(out, jumpTimer);
  writeFloat(out, attackTimer);
  writeFloat(out, timeSinceHit);
}

void Player::loadSharedState(std::istream& in) {
  active = readFlag(in);
  visible = readFlag(in);
  // A point that is no number keeps the place the level was built with.
  checkPoint.x = readFloat(in, checkPoint.x);
  checkPoint.y = readFloat(in, checkPoint.y);
  position.x = readFloat(in, position.x);
  position.y = readFloat(in, position.y);
  velocity.x = readFloat(in, 0.0f);
  velocity.y = readFloat(in, 0.0f);
  readInt32(in, facing);
  onGround = readFlag(in);
  readInt32(in, slideDirection);
  switchedOut = readFlag(in);
  impulseLocksInput = readFlag(in);
  impulseTimeLeft = readFloat(in, 0.0f);
  impulseDuration = readFloat(in, 0.0f);
  impulse.x = readFloat(in, 0.0f);
  impulse.y = readFloat(in, 0.0f);
  readInt32(in, energy);
  try {
    animation->loadState(in);
  } catch (const std::out_of_range&) {
    // The block has been read; the hero shows what it showed.
    Log::game("Hero state names an animation sequence it does not have; ignored");
  }
  idleTimer = readFloat(in, 10.0f);
  jumpTimer = readFloat(in, -1.0f);
  attackTimer = readFloat(in, -1.0f);
  timeSinceHit = readFloat(in, invulnerableTime);
}

void Player::checkLoadedState() {
  if (facing != 1) facing = -1;
  if (slideDirection < -1 || slideDirection > 1) slideDirection = 0;
  energy = std::max(0, std::min(energy, runningEnergyLimit()));
  // A hero out of energy is dying only until its stun ends, when it comes
  // back with full energy; out of energy after that, the record is damaged.
  if (energy == 0 && timeSinceHit > hurtTime) energy = runningEnergyLimit();
  if (!(impulseDuration > 0.0f)) {
    impulseDuration = 0.0f;
    if (impulseTimeLeft > 0.0f) impulseTimeLeft = 0.0f;
  }
  if (impulseTimeLeft > impulseDuration) impulseTimeLeft = impulseDuration;
  // A timer below 0 that is not -1 would never run nor count as stopped.
  if (jumpTimer < 0.0f) jumpTimer = -1.0f;
  if (attackTimer < 0.0f) attackTimer = -1.0f;
  if (timeSinceHit < 0.0f) timeSinceHit = 0.0f;
}
