// The heroes' pictures and sounds, the collision box taken from the first
// standing frame, the choice of the animation sequence every frame and the
// sprite that follows it.
#include <cmath>

#include "Audio/Sound.h"
#include "Core/Animation.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Objects/Players/Player.h"
#include "Shell/InputDispatcher.h"

void Player::loadSequences(const SequenceSpec* table, int count) {
  for (int i = 0; i < count; ++i) {
    const SequenceSpec& spec = table[i];
    // Each sequence has a frame list of its own, kept with its alpha mask
    // for the enemies' pixel-exact contact tests.
    FrameList* frames = new FrameList(spec.region, ATLAS, true);
    if (spec.frames) {
      int* list = new int[static_cast<size_t>(spec.frameCount)];
      for (int k = 0; k < spec.frameCount; ++k) list[k] = spec.frames[k];
      animation->addSequenceFrames(frames, list, spec.frameCount, spec.rate, spec.loop);
    } else {
      int last = spec.last < 0 ? frames->getFrameCount() - 1 : spec.last;
      animation->addSequence(frames, spec.first, last, spec.rate, spec.loop);
    }
  }
  image = animation->getSequence(sequences.standing)->getImage();
}

void Player::loadSharedContent() {
  strikeParticleImage = new FrameList("enemies/strike_particle_red.png", false);
  dustParticleImage = new FrameList("objects/sand_cloud.png", false);
  dashSound = new Sound("audio/dash");
  swordSound = new Sound("audio/sword");
  hurtSound = new Sound("audio/killed");
}

void Player::setUpCollisionBox(Environment* env) {
  if (collisionSize.x != 0.0f) return;
  animation->play(sequences.standing);
  fitToImage(env);
  // One tile narrower and one lower than the sprite, anchored alike.
  collisionSize = Vector2D(std::fabs(size.x) - 1.0f, std::fabs(size.y) - 1.0f);
  collisionAnchor = anchor;
}

void Player::updateAnimation(float dt, LevelContext* frameLevel) {
  const Sequences& s = sequences;
  int action = 0;
  if (switchedOut) {
    animation->play(s.statue);
  } else if (timeSinceHit < hurtTime || impulseLocksInput) {
    animation->play(onGround ? s.hurtGround : s.hurtAir);
  } else if (attackTimer != -1.0f) {
    animation->play(s.sword);
  } else if (chooseActionSequence(action)) {
    animation->play(action);
  } else if (climbing) {
    // A hero that stops on the ladder keeps the frame it shows.
    if (velocity.y == 0.0f) {
      animation->stop();
    } else {
      animation->play(s.climb);
    }
  } else if (!onGround) {
    animation->play(velocity.y >= 0.0f ? s.jumpFall : s.jumpUp);
  } else if (slideDirection != 0) {
    animation->play(s.hurtGround);
  } else if (std::fabs(velocity.x) <= 0.03f) {
    idleTimer -= dt;
    if (idleTimer <= 0.0f) {
      animation->play(s.flourish);
      idleTimer = static_cast<float>(5.0 + 5.0 * uniformRandom());
    } else if (animation->getCurrentSequenceIndex() == s.flourish && animation->isPlaying()) {
      // The flourish plays to its end.
    } else {
      animation->play(s.standing);
    }
  } else {
    InputDispatcher* input = InputDispatcher::instance();
    int current = animation->getCurrentSequenceIndex();
    if (input->isDown(BUTTON_LEFT) || input->isDown(BUTTON_RIGHT)) {
      animation->play(s.walk);
    } else if (std::fabs(velocity.x) > 0.6f * maxSpeed || current == s.stopping) {
      if (current == s.walk) addDust(frameLevel);
      animation->play(s.stopping);
    } else {
      animation->play(s.standing);
    }
  }
  int current = animation->getCurrentSequenceIndex();
  if (current != s.standing && current != s.flourish) idleTimer = newIdleTime();
  animation->update(dt);
}

void Player::refreshSprite(Environment* env) {
  image = animation->getCurrentImage();
  frame = animation->getCurrentFrame();
  fitToImage(env);
  // The sheets face right; facing left mirrors the sprite.
  size.x = size.x * static_cast<float>(facing);
}
