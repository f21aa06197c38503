/*
 * Turns the B button into a sword swing or a charged dash within the frame that Player::update
 * runs. dashCharge links the parts: updateActions fills it while the button is held and drains it
 * during a dash, and zoom, shake, pose, after-images and dash level follow from it. Because it is
 * above zero in both phases, dashing tells them apart. The move runs between updateActions and
 * updateCamera, which recognises a blocked dash by the velocity left over.
 */
#include "Objects/Players/FighterPlayer.h"

#include <algorithm>

#include "Audio/Sound.h"
#include "Core/Animation.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Shell/InputDispatcher.h"

FighterPlayer::FighterPlayer(const Vector2D& startPosition)
    : Player(startPosition),
      jumpHoldAcceleration(-110.0f),
      dashSpeed(100.0f),
      dashCharge(0.0f),
      dashing(false) {
  jumpHoldTime = 0.55f;
  sequences = Sequences{STANDING, ALONE, WALK, JUMP_UP, JUMP_FALL, STOPPING, SWORD,
                        STATUE, HURT_GROUND, HURT_AIR, CLIMB};
  // Has to run here and not in Player's constructor: it calls the virtual loadContent and respawn,
  // which reach the fighter's versions only once the base is built.
  buildAt(startPosition);
}

FighterPlayer::~FighterPlayer() {}

void FighterPlayer::loadContent() {
  // The flourish never shows frame 3 of its region.
  static const int ALONE_FRAMES[] = {0, 1, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 1, 0};
  // Rows stand in the order of SequenceIndex, because play and the sequences roles address them by
  // that index; a row added or moved here needs the same change there.
  static const SequenceSpec TABLE[SEQUENCE_COUNT] = {
      {"kid1_standing", 0, 0, nullptr, 0, 12.0f, true},
      {"kid1_alone", 0, 0, ALONE_FRAMES, 20, 12.0f, false},
      {"kid1_walk", 0, -1, nullptr, 0, 12.0f, true},
      {"kid1_jump", 0, 1, nullptr, 0, 12.0f, false},
      {"kid1_jump", 2, 3, nullptr, 0, 12.0f, true},
      {"kid1_stopping", 0, -1, nullptr, 0, 12.0f, false},
      {"kid1_sprint", 0, -1, nullptr, 0, 12.0f, true},
      {"kid1_fly", 0, -1, nullptr, 0, 12.0f, true},
      {"kid1_sword", 0, -1, nullptr, 0, 40.0f, false},
      {"kid1_statue", 0, -1, nullptr, 0, 12.0f, false},
      {"kid1_hurt", 0, 0, nullptr, 0, 12.0f, true},
      {"kid1_hurt", 1, 1, nullptr, 0, 12.0f, true},
      {"kid1_climb", 0, -1, nullptr, 0, 12.0f, true},
  };
  loadSequences(TABLE, SEQUENCE_COUNT);
  loadSharedContent();
}

void FighterPlayer::respawn() {
  respawnShared();
  dashCharge = 0.0f;
  dashing = false;
  animation->play(STANDING);
}

void FighterPlayer::resetActions() {
  resetSharedActions();
  dashCharge = 0.0f;
  dashing = false;
  stopImpulse();
}

void FighterPlayer::updateActions(float dt, LevelContext* frameLevel, bool ignored) {
  InputDispatcher* input = InputDispatcher::instance();
  Environment* env = frameLevel->getEnvironment();
  // A stun or a switch-out clears the charge, and ends a dash.
  if (ignored) dashCharge = 0.0f;

  bool swordButton = input->isDown(BUTTON_B);
  if (!swordButton && dashCharge != 0.0f && !dashing) {
    // With a tap time of 0.2, a button let go after 0.15 s swings the sword and one let go after
    // 0.5 s dashes.
    if (dashCharge >= tapTime) {
      dashing = true;
    } else {
      attackTimer = 0.0f;
      dashCharge = 0.0f;
      swordSound->play(false);
    }
  }
  if (dashCharge == 0.0f || dashing) dashSound->stop();

  if (!ignored) zoomForCharge(env, dashCharge);

  if (attackTimer >= 0.0f) {
    attackTimer += dt;
    // Back to exactly -1, since the ladder, charge and walk conditions below compare the timer
    // with that value.
    if (attackTimer >= attackTime) attackTimer = -1.0f;
  }

  if (dashing) {
    // No gravity, ladder, walk, charge or jump during a dash.
    dashCharge = std::max(0.0f, dashCharge - dt);
    // Speed falls with the charge left: at 0.75 of 1.5 it is set to 50 tiles a second, before
    // friction. The charge drains by dt, so an unblocked full dash lasts about 1.5 s.
    velocity.x = static_cast<float>(facing) * dashSpeed * dashCharge / maxCharge;
    applyFriction(dt);
    velocity.y = 0.0f;
    if (dashCharge == 0.0f) dashing = false;
    return;
  }

  int dy = verticalInput();
  if (attackTimer == -1.0f && dashCharge == 0.0f && !ignored) ladderStep(dy);
  if (ignored) climbing = false;
  if (climbing) {
    climbMove(dt, dy);
  } else if (onGround && slideDirection != 0) {
    slideStep(dt);
  } else {
    if (swordButton && attackTimer == -1.0f) {
      // Counts seconds held, up to 1.5. While input is ignored the charge is zeroed at the top of
      // each frame, so a held button gets no further than one dt.
      dashCharge = std::min(maxCharge, dashCharge + dt);
      // Charging: no jump and no hero switch.
      if (dashCharge >= tapTime) onGround = false;
      swellChargeSound(dashCharge);
    }
    // A swing stops the hero's own walking on the ground, not in the air.
    int dx = ignored || (attackTimer != -1.0f && onGround) ? 0 : horizontalInput();
    walkStep(dt, dx);
  }
  // The charging hero holds still, in the air too.
  if (dashCharge >= tapTime) velocity = Vector2D(0.0f, 0.0f);
  jumpStep(dt, ignored, true, jumpHoldAcceleration, frameLevel);
}

void FighterPlayer::updateCamera(float dt, Environment* env) {
  if (dashing && velocity.x == 0.0f) {
    // A dash blocked by a wall shakes the camera and winds down twice as fast.
    env->setOffset(shakeOffset(dashCharge));
    // Drains on top of the dt already taken in updateActions. If the charge reaches 0 here,
    // dashing stays set until the next updateActions clears it.
    dashCharge = std::max(0.0f, dashCharge - dt);
  } else if (!switchedOut) {
    env->setOffset(Vector2D(0.0f, 0.0f));
  }
  // Comes last so that it overrides the centred offset set above; it covers charging and the part
  // of a dash with at least the tap time left.
  if (dashCharge >= tapTime) env->setOffset(shakeOffset(dashCharge));
}

bool FighterPlayer::chooseActionSequence(int& sequence) {
  // Tested before the charge, which can still be above the tap time during a dash and would then
  // show the charging pose.
  if (dashing) {
    sequence = FLY;
    return true;
  }
  if (dashCharge >= tapTime) {
    sequence = SPRINT;
    return true;
  }
  return false;
}

bool FighterPlayer::getAttackBox(Vector2D& boxPosition, Vector2D& boxSize) const {
  if (attackTimer >= 0.0f &&
      static_cast<double>(attackTimer) <= 0.95 * static_cast<double>(attackTime)) {
    // size.x is negative while the hero faces left, so the same factor puts the box ahead on both
    // sides: a width of 2 shifts it by 0.5, a width of -2 by -0.5. Negative y is up.
    boxPosition = position + Vector2D(0.25f * size.x, -0.25f * size.y);
    boxSize = size * 0.33f;
    return true;
  }
  return Player::getAttackBox(boxPosition, boxSize);
}

bool FighterPlayer::getDashLevel(float& value) const {
  if (!dashing) return Player::getDashLevel(value);
  value = dashCharge / maxCharge;
  return true;
}

void FighterPlayer::draw(LevelContext* frameLevel) {
  GameObject::draw(frameLevel);
  if (!dashing || !image || !frameLevel || !frameLevel->getEnvironment()) return;
  Environment* env = frameLevel->getEnvironment();
  Vector2D p = env->worldToView(position);
  Vector2D s = env->tilesToPixels(size);
  if (isOutsideView(p, s, anchor)) return;
  // Two copies trail behind, 7 and 21 pixels per second of charge left.
  float f = static_cast<float>(facing);
  p.x += -7.0f * dashCharge * f;
  image->drawSized(p, s, 0.0f, frame, makeColor(255, 255, 255, 127));
  // p.x already holds the first shift, so the two add up: with a charge of 1 the copies stand 7
  // and 21 pixels behind the hero.
  p.x += -14.0f * dashCharge * f;
  image->drawSized(p, s, 0.0f, frame, makeColor(255, 255, 255, 50));
}

// The three values follow the 23 shared ones, which makes the 26 of savedValueCount. loadState
// must read them in this same order.
void FighterPlayer::saveState(std::ostream& out) {
  saveSharedState(out);
  writeFloat(out, dashCharge);
  writeFlag(out, dashing);
  writeFlag(out, climbing);
}

void FighterPlayer::loadState(std::istream& in) {
  loadSharedState(in);
  dashCharge = readFloat(in, 0.0f);
  dashing = readFlag(in);
  climbing = readFlag(in);
  checkLoadedState();
  // Keeps the dash speed and the dash level within their full-charge limits: a stored 9 becomes
  // 1.5, a negative value 0.
  dashCharge = std::min(std::max(dashCharge, 0.0f), maxCharge);
}
