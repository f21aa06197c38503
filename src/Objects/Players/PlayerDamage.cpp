// Hits from enemies, damage from the tiles, the stun and invulnerable period
// with its blinking, the fade of a dying hero, losing a life and the respawn.
#include <cmath>

#include "Audio/Sound.h"
#include "Core/Animation.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Core/Map.h"
#include "Objects/Others/ParticlesEffect.h"
#include "Objects/Players/Player.h"

void Player::hit(GameObject* source) {
  if (!visible || !source) return;
  if (timeSinceHit < invulnerableTime) return;
  timeSinceHit = 0.0f;
  float sourceX = source->getPosition().x;
  float kx = position.x < sourceX ? -20.0f : (position.x > sourceX ? 20.0f : 0.0f);
  velocity = Vector2D(kx, -20.0f);
  impulse = Vector2D(12.0f * kx, 0.0f);
  impulseTimeLeft = impulseDuration = 1.0f;
  impulseLocksInput = false;
  if (energy >= 1) energy -= 1;
  if (hurtSound) hurtSound->play(false);
}

void Player::hurt(bool fatal) {
  if (timeSinceHit < invulnerableTime) {
    // Deadly tiles kill through invulnerability, unless the hero is dying already.
    if (!fatal || energy < 1) return;
  }
  timeSinceHit = 0.0f;
  if (fatal) {
    velocity = Vector2D(0.0f, 0.0f);
    impulse = Vector2D(0.0f, -110.0f);
    energy = 0;
  } else {
    // The hero bounces back the way it came.
    impulse = Vector2D(-3.0f * velocity.x, velocity.y);
    velocity = Vector2D(-velocity.x, -velocity.y);
    energy = energy >= 1 ? energy - 1 : 0;
  }
  impulseTimeLeft = impulseDuration = 1.4f;
  impulseLocksInput = false;
  if (hurtSound) hurtSound->play(false);
}

void Player::emitStrikeBurst(LevelContext* frameLevel) {
  if (timeSinceHit != 0.0f) return;
  frameLevel->addObject(new ParticlesEffect(position, 7, strikeParticleImage, 0));
}

bool Player::ignoresInput() const {
  if (switchedOut || timeSinceHit < hurtTime || impulseLocksInput) return true;
  return onGround && slideDirection != 0;
}

void Player::advanceHitTime(float dt, LevelContext* frameLevel) {
  if (timeSinceHit < invulnerableTime) timeSinceHit += dt;
  float t = timeSinceHit;
  int alpha = 255;
  if (energy == 0) {
    // Dying: fades out during the first half of the knock-back.
    double u = impulseDuration > 0.0f ? 2.0 * impulseTimeLeft / impulseDuration - 1.0 : -1.0;
    alpha = u > 0.0 ? static_cast<int>(std::fmin(u, 1.0) * 255.0) : 0;
  } else if (hurtTime <= t && t < invulnerableTime) {
    alpha = static_cast<int>((std::sin(10.0 * static_cast<double>(t)) + 1.0) * 0.5 * 100.0 + 100.0);
  }
  colour = (colour & 0x00FFFFFFu) | (static_cast<Color>(alpha & 0xFF) << 24);

  if (energy <= 0 && t > hurtTime) {
    frameLevel->loseLife();
    respawn();
    // Back invulnerable and blinking for the rest of the period, not stunned.
    timeSinceHit = hurtTime;
  }
}

void Player::reportEnergy(LevelContext* frameLevel) {
  if (!switchedOut) frameLevel->setEnergy(energy);
}

void Player::applyTileDamage(Environment* env) {
  Vector2D corner = position - collisionSize * collisionAnchor;
  if (env->rectHasFlag(corner, collisionSize, FLAG_DEADLY)) {
    hurt(true);
  } else if (env->rectHasFlag(corner, collisionSize, FLAG_HURTING)) {
    hurt(false);
  }
}

void Player::resetSharedActions() {
  jumpTimer = -1.0f;
  attackTimer = -1.0f;
  timeSinceHit = invulnerableTime;
  climbing = false;
  impulseLocksInput = false;
}

void Player::respawnShared() {
  position = checkPoint;
  velocity = Vector2D(0.0f, 0.0f);
  facing = -1;
  resetSharedActions();
  idleTimer = newIdleTime();
  energy = runningEnergyLimit();
}
