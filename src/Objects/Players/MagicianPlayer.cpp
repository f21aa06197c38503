#include "Objects/Players/MagicianPlayer.h"

#include "Core/Animation.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"

MagicianPlayer::MagicianPlayer(const Vector2D& startPosition)
    : Player(startPosition), magicUpTimer(-1.0f), charge(0.0f), drilling(false) {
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
  LevelContext* running = runningLevel();
  if (running) peakJumpAcceleration = running->getPeakJumpAcceleration();
  animation->play(STANDING);
}

void MagicianPlayer::resetActions() {
  resetSharedActions();
  magicUpTimer = -1.0f;
  charge = 0.0f;
  drilling = false;
  stopImpulse();
}

void MagicianPlayer::updateActions(float dt, LevelContext* frameLevel, bool ignored) {
  if (!ignored) frameLevel->getEnvironment()->setZoom(Vector2D(1.0f, 1.0f));
  int dy = verticalInput();
  if (!ignored) ladderStep(dy);
  if (ignored) climbing = false;
  if (climbing) {
    climbMove(dt, dy);
  } else if (onGround && slideDirection != 0) {
    slideStep(dt);
  } else {
    walkStep(dt, ignored ? 0 : horizontalInput());
  }
  jumpStep(dt, ignored, true, peakJumpAcceleration, frameLevel);
}

void MagicianPlayer::updateCamera(float, Environment* env) {
  if (!switchedOut) env->setOffset(Vector2D(0.0f, 0.0f));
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
  peakJumpAcceleration = readFloat(in, peakJumpAcceleration);
  checkLoadedState();
  // Nothing in this hero runs these yet.
  magicUpTimer = -1.0f;
  charge = 0.0f;
  drilling = false;
}
