// The heroes' movement: gravity, friction, the move against the tile flags
// with landing on the switched-out partner and the slide tiles, and the
// locomotion steps of a frame (ladder, climbing, sliding, walking, jumping).
// Friction is applied once a frame whatever the frame time: the game steps
// at 60 frames a second.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Core/Map.h"
#include "Objects/Others/ParticlesEffect.h"
#include "Objects/Players/Player.h"
#include "Misc/Utilities.h"
#include "Shell/InputDispatcher.h"

namespace {

// The flag of the cell holding a point, its coordinates truncated toward zero.
int flagAt(const Environment* env, float x, float y) {
  return env->getFlags(truncateToInt(x), truncateToInt(y));
}

// The cells a falling box stops on.
bool stopsFall(int flag) {
  return !(flag == FLAG_FREE || flag == FLAG_LADDER || flag == FLAG_DEADLY || flag == FLAG_HURTING);
}

bool isSlideStopper(int flag) {
  return flag == FLAG_SOLID || flag == FLAG_LADDER || flag == FLAG_LADDER_TOP ||
         flag == FLAG_FIRM_GROUND;
}

}  // namespace

void Player::applyGravity(float dt) {
  velocity.y += 85.0f * dt;
  velocity.y = std::min(std::max(velocity.y, -50.0f), 25.0f);
}

void Player::applyFriction(float) {
  if (onGround && impulseTimeLeft > 0.0f) {
    velocity.x = velocity.x * (std::fabs(velocity.x) / 11.0f) * 0.85f * 0.5f;
  } else {
    velocity.x = velocity.x * 0.85f;
  }
}

void Player::moveAndCollide(float dt, LevelContext* frameLevel) {
  Environment* env = frameLevel->getEnvironment();
  previousPosition = position;
  Vector2D wanted = env->snapToPixels(velocity * dt);
  Vector2D centre = position - collisionSize * collisionAnchor + collisionSize * 0.5f;
  Vector2D moved = env->clipMovement(centre, collisionSize, wanted);
  if (moved.y > 0.0f) moved = landOnPartner(moved, frameLevel);

  if (moved.y != wanted.y && wanted.y > 0.0f) {
    onGround = true;
  } else if (moved.y != 0.0f) {
    onGround = false;
  }
  if (moved.x != wanted.x) {
    velocity.x = 0.0f;
    impulse.x = 0.0f;
  }
  if (moved.y != wanted.y) {
    velocity.y = 0.0f;
    impulse.y = 0.0f;
  }
  if (velocity.x > 0.0f) {
    facing = 1;
  } else if (velocity.x < 0.0f) {
    facing = -1;
  }
  position += moved;

  if (!onGround) return;
  float feet = position.y + size.y / 2.0f;
  int left = flagAt(env, position.x - collisionSize.x / 2.0f, feet);
  int right = flagAt(env, position.x + collisionSize.x / 2.0f, feet);
  if (isSlideStopper(left) || isSlideStopper(right)) {
    slideDirection = 0;
    return;
  }
  int direction = 0;
  if (left == FLAG_SLIDE_RIGHT || right == FLAG_SLIDE_RIGHT) {
    direction = 1;
  } else if (left == FLAG_SLIDE_LEFT || right == FLAG_SLIDE_LEFT) {
    direction = -1;
  }
  if (slideDirection == 0 && direction != 0) {
    // Entering a slide stops the hero and any push.
    velocity.x = 0.0f;
    impulseTimeLeft = 0.0f;
    impulseLocksInput = false;
  }
  slideDirection = direction;
}

Vector2D Player::landOnPartner(const Vector2D& moved, LevelContext* frameLevel) const {
  Vector2D result = moved;
  if (!(result.y > 0.0f) || !frameLevel->getPlayers()) return result;
  Vector2D c = position - collisionSize * collisionAnchor + collisionSize * 0.5f;
  float halfWidth = (std::fabs(collisionSize.x) - 0.5f) / 2.0f;
  float bottom = c.y + (std::fabs(collisionSize.y) + 0.75f) / 2.0f;
  for (Player* partner : *frameLevel->getPlayers()) {
    if (!partner || partner == this || !partner->isVisible() || !partner->isSwitchedOut()) continue;
    Vector2D s = partner->size;
    Vector2D pc = partner->position - s * partner->anchor + s * 0.5f;
    float partnerHalfWidth = (std::fabs(s.x) - 0.75f) / 2.0f;
    float top = pc.y - (std::fabs(s.y) - 0.25f) / 2.0f;
    bool overlaps = c.x + halfWidth > pc.x - partnerHalfWidth && c.x - halfWidth < pc.x + partnerHalfWidth;
    if (overlaps && bottom <= top && top < bottom + result.y) result.y = top - bottom;
  }
  return result;
}

void Player::ladderStep(int& dy) {
  if (std::abs(dy) == 0) return;
  float fraction = position.x - std::trunc(position.x);
  if (!(fraction > 0.25f && fraction < 0.75f)) return;
  Environment* env = level->getEnvironment();
  float head = position.y - size.y / 2.0f;
  float feet = position.y + size.y / 2.0f;
  bool grab = false;
  if (dy < 0) {
    grab = flagAt(env, position.x, head) == FLAG_LADDER || flagAt(env, position.x, feet) == FLAG_LADDER;
    // At the ladder's top the hero keeps hanging there.
    if (!grab && climbing) dy = 0;
  } else {
    int below = flagAt(env, position.x, feet);
    grab = below == FLAG_LADDER || below == FLAG_LADDER_TOP;
    // At its foot the hero leaves the ladder. The last climbing step may
    // have taken the feet into the ground, where a fall would not stop
    // before the row below: they go back onto the ground's top.
    if (!grab && climbing && stopsFall(below)) position.y = std::floor(feet) - size.y / 2.0f;
    if (!grab) climbing = false;
  }
  if (!grab) return;
  climbing = true;
  onGround = false;
  jumpTimer = -1.0f;
  position.x = std::trunc(position.x) + 0.5f;
  velocity = Vector2D(0.0f, 0.0f);
}

void Player::climbMove(float dt, int dy) {
  velocity.y = static_cast<float>(dy) * 0.7f * maxSpeed;
  position += velocity * dt;
}

void Player::slideStep(float dt) {
  float s = static_cast<float>(slideDirection);
  float k = s * velocity.x >= 0.0f ? 0.03f : 0.5f;
  velocity.x += s * k * acceleration * dt;
  velocity.x = std::min(std::max(velocity.x, -2.0f * maxSpeed), 2.0f * maxSpeed);
  applyGravity(dt);
}

void Player::walkStep(float dt, int dx) {
  velocity.x += static_cast<float>(dx) * acceleration * dt;
  applyFriction(dt);
  velocity.x = std::min(std::max(velocity.x, -maxSpeed), maxSpeed);
  applyGravity(dt);
}

void Player::jumpStep(float dt, bool ignored, bool mayStart, float holdAcceleration,
                      LevelContext* frameLevel) {
  InputDispatcher* input = InputDispatcher::instance();
  if (jumpTimer == -1.0f) {
    bool standing = climbing || (onGround && slideDirection == 0);
    if (!ignored && standing && mayStart && input->isPressed(BUTTON_A)) {
      jumpTimer = 0.0f;
      velocity.y = jumpSpeed;
      if (!climbing) addDust(frameLevel);
      climbing = false;
    }
  }
  if (jumpTimer != -1.0f && velocity.y >= 0.0f) {
    // The rise is over.
    jumpTimer = -1.0f;
    return;
  }
  if (jumpTimer < 0.0f) return;
  jumpTimer += dt;
  if (jumpTimer <= minJumpHoldTime || (jumpTimer <= jumpHoldTime && input->isDown(BUTTON_A))) {
    velocity.y += holdAcceleration * (1.0f - jumpTimer / jumpHoldTime) * dt;
  }
}

void Player::addDust(LevelContext* frameLevel) {
  frameLevel->addObject(new ParticlesEffect(Vector2D(position.x, position.y + size.y / 2.0f), 9,
                                            dustParticleImage, 0));
}
