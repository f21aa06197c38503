#include "Objects/Players/Player.h"

#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Shell/InputDispatcher.h"

Player::Player(const Vector2D& startPosition)
    : energy(4), peakJumpAcceleration(-90.0f), switchedOut(false), onGround(true), facing(1),
      checkPoint(startPosition), level(nullptr) {
  kind = 1;
  position = startPosition;
}

Player::~Player() {}

void Player::update(float dt, LevelContext* level) {
  this->level = level;
  if (!level) return;
  if (!switchedOut) level->setEnergy(energy);
  Environment* env = level->getEnvironment();
  if (!env) return;
  // The hero under control walks with left and right and jumps with A.
  if (!switchedOut) {
    InputDispatcher* input = InputDispatcher::instance();
    const float walkSpeed = 6.0f;
    velocity.x = (input->isDown(BUTTON_RIGHT) ? walkSpeed : 0.0f) -
                 (input->isDown(BUTTON_LEFT) ? walkSpeed : 0.0f);
    if (onGround && input->isPressed(BUTTON_A)) velocity.y = -14.0f;
  }
  // Falls under a plain gravity and stops where the tiles say.
  const float gravity = 40.0f;
  velocity.y += gravity * dt;
  Vector2D centre = position - anchor * size + size * 0.5f;
  Vector2D wanted = velocity * dt;
  Vector2D moved = env->clipMovement(centre, size, wanted);
  onGround = wanted.y > 0.0f && moved.y < wanted.y;
  if (moved.y != wanted.y) velocity.y = 0.0f;
  if (velocity.x > 0.0f) facing = 1;
  if (velocity.x < 0.0f) facing = -1;
  position += moved;
}

void Player::startImpulse(const Vector2D& startVelocity, const Vector2D&, float, bool) {
  velocity = startVelocity;
}

void Player::stopImpulse() {}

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

bool Player::getDashLevel(float& value) const {
  value = 0.0f;
  return false;
}

bool Player::getChargeLevel(float& value) const {
  value = 0.0f;
  return false;
}

void Player::addEnergy(int amount) {
  energy += amount;
  if (level && energy > level->getEnergyLimit()) energy = level->getEnergyLimit();
}
