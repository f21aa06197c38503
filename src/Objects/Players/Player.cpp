/*
 * Builds what the heroes have in common and runs their frame. update fixes the order: hit time and
 * impulse first, then the hero's own updateActions, the move, the animation, the camera and tile
 * damage. The steps pass their results on through shared members, chiefly velocity, facing,
 * climbing and the timers, so moving one changes what later ones see. The charge helpers take the
 * charge as an argument, because each hero keeps its own.
 */
#include "Objects/Players/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Audio/Sound.h"
#include "Core/Animation.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Core/LevelManager.h"
#include "Graphics/FrameList.h"
#include "Misc/Utilities.h"
#include "Objects/ObjectKind.h"
#include "Shell/Game.h"
#include "Shell/InputDispatcher.h"

const char* const Player::ATLAS = "players/players_sheet.png";

Player::Player(const Vector2D& startPosition)
    : energy(4),
      peakJumpAcceleration(-90.0f),
      checkPoint(startPosition),
      facing(-1),
      animation(nullptr),
      onGround(false),
      slideDirection(0),
      switchedOut(false),
      impulseLocksInput(false),
      impulseTimeLeft(-1.0f),
      impulseDuration(0.0f),
      hurtSound(nullptr),
      dashSound(nullptr),
      swordSound(nullptr),
      strikeParticleImage(nullptr),
      dustParticleImage(nullptr),
      invulnerableTime(3.0f),
      acceleration(120.5f),
      maxSpeed(11.0f),
      jumpHoldTime(0.5f),
      minJumpHoldTime(0.05f),
      jumpSpeed(-14.0f),
      tapTime(0.2f),
      maxCharge(1.5f),
      attackTime(0.2f),
      hurtTime(2.0f),
      idleTimer(10.0f),
      jumpTimer(-1.0f),
      attackTimer(-1.0f),
      climbing(false),
      level(nullptr) {
  kind = KIND_HERO;
  // isHurt and isInvulnerable test with a strict less-than, so starting at the full time means a
  // new hero is neither stunned nor protected.
  timeSinceHit = invulnerableTime;
  energy = runningEnergyLimit();
}

Player::~Player() {
  delete dashSound;
  delete swordSound;
  delete hurtSound;
  delete strikeParticleImage;
  delete dustParticleImage;
  delete animation;
}

void Player::buildAt(const Vector2D& startPosition) {
  image = nullptr;
  // The animation must exist before loadContent, and the content and check point must be in place
  // before respawn, which starts the standing sequence and returns the hero to that point.
  animation = new Animation();
  loadContent();
  checkPoint = startPosition;
  respawn();
}

LevelContext* Player::runningLevel() const {
  if (level) return level;
  LevelManager* running = Game::instance()->levelManager;
  return running ? running->getContext() : nullptr;
}

int Player::runningEnergyLimit() const {
  LevelContext* running = runningLevel();
  // Without a level the limit every level starts with.
  return running ? running->getEnergyLimit() : 4;
}

double Player::uniformRandom() {
  ensureRandomSeeded();
  return static_cast<double>(std::rand()) / 2147483647.0;
}

void Player::update(float dt, LevelContext* frameLevel) {
  // A negative, infinite or NaN time step skips the whole frame, so it cannot get into the timers,
  // velocity or position.
  if (!frameLevel || !frameLevel->getEnvironment() || !std::isfinite(dt) || dt < 0.0f) return;
  level = frameLevel;
  Environment* env = frameLevel->getEnvironment();
  emitStrikeBurst(frameLevel);
  setUpCollisionBox(env);
  // Read before the hit time and the impulse advance, so an input lock that runs out in this frame
  // still holds for this frame's actions.
  bool ignored = ignoresInput();
  advanceHitTime(dt, frameLevel);
  updateImpulse(dt);
  updateActions(dt, frameLevel, ignored);
  if (!climbing) moveAndCollide(dt, frameLevel);
  if (isHurt() || impulseLocksInput) {
    // A knocked-back hero looks back at what hit it.
    if (velocity.x < 0.0f) {
      facing = 1;
    } else if (velocity.x > 0.0f) {
      facing = -1;
    }
  }
  updateAnimation(dt, frameLevel);
  refreshSprite(env);
  reportEnergy(frameLevel);
  updateCamera(dt, env);
  applyTileDamage(env);
}

void Player::addEnergy(int amount) {
  energy += amount;
  int limit = runningEnergyLimit();
  // The limit applies to losses too. With a limit of 4, energy 3 plus 5 ends at 4, and 3 minus 5
  // ends at 0.
  if (limit < energy) energy = limit;
  if (energy < 0) energy = 0;
}

void Player::startImpulse(const Vector2D& startVelocity, const Vector2D& impulseAcceleration,
                          float duration, bool lockInput) {
  impulse = impulseAcceleration;
  velocity = startVelocity;
  impulseTimeLeft = duration;
  impulseDuration = duration;
  impulseLocksInput = lockInput;
}

void Player::updateImpulse(float dt) {
  if (!(impulseTimeLeft > 0.0f)) return;
  impulseTimeLeft -= dt;
  if (impulseTimeLeft <= 0.0f) {
    // Clamped so that the last step's factor below is 0; a negative remainder would push the hero
    // backwards.
    impulseTimeLeft = 0.0f;
    impulseLocksInput = false;
  }
  // A push without a length (from a damaged save) adds nothing.
  if (!(impulseDuration > 0.0f)) return;
  // The share of time left scales the push: with 0.2 s left of 0.5 s, an impulse of 40 accelerates
  // by 16 tiles/s².
  velocity += impulse * (impulseTimeLeft / impulseDuration) * dt;
}

bool Player::getAttackBox(Vector2D& boxPosition, Vector2D& boxSize) const {
  boxPosition = Vector2D();
  boxSize = Vector2D();
  return false;
}

bool Player::getMagicBox(Vector2D& boxPosition, Vector2D& boxSize) const {
  boxPosition = Vector2D();
  boxSize = Vector2D();
  return false;
}

// The answer for a hero without a dash, and the fighter's own fallback when it is not dashing. The
// output is overwritten, so callers find no stale level in it.
bool Player::getDashLevel(float& value) const {
  value = 0.0f;
  return false;
}

bool Player::getChargeLevel(float& value) const {
  value = 0.0f;
  return false;
}

void Player::zoomForCharge(Environment* env, float charge) const {
  float z = 1.0f;
  // With the tap time 0.2 and full charge 1.5, a charge of 0.46 gives 1.4, and the cap of 1.8 is
  // reached at 0.72. Charges up to the tap time give 1, which also undoes an earlier zoom.
  if (charge > tapTime) z = std::min(1.8f, 1.0f + 2.0f * (charge - tapTime) / (maxCharge - tapTime));
  env->setZoom(Vector2D(z, z));
}

Vector2D Player::shakeOffset(float charge) const {
  // One draw for both axes: the camera shakes along the diagonal.
  float k = charge * 0.4f / maxCharge;
  // A value from 0 to 1, centred by the 0.5 below: at full charge k is 0.4 and each axis stays
  // within 0.2 either way, at half charge within 0.1.
  float r = static_cast<float>(uniformRandom());
  return Vector2D(k * (r - 0.5f), k * (r - 0.5f));
}

void Player::swellChargeSound(float charge) {
  if (charge < tapTime) return;
  // Started only when silent, so the loop is not started anew each frame. The volume then rises
  // from about 0.13 at the tap time to 1; stopping the sound is left to the heroes.
  if (!dashSound->isPlaying()) dashSound->play(true);
  dashSound->setVolume(charge / maxCharge);
}

int Player::verticalInput() const {
  InputDispatcher* input = InputDispatcher::instance();
  // Up wins when both buttons are held, as right does in horizontalInput.
  if (input->isDown(BUTTON_UP)) return -1;
  if (input->isDown(BUTTON_DOWN)) return 1;
  return 0;
}

int Player::horizontalInput() const {
  InputDispatcher* input = InputDispatcher::instance();
  if (input->isDown(BUTTON_RIGHT)) return 1;
  if (input->isDown(BUTTON_LEFT)) return -1;
  return 0;
}
