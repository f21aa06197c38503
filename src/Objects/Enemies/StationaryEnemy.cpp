/*
 * Runs a trap through its phases by asking which animation sequence is current, so the animation
 * itself holds the state and there is no separate phase variable. Each update lets stepPhase
 * choose and advance the sequence, then derives harmful from the result, tests the hero against
 * the collision rectangle and finally takes over the frame to show. openTest decides when an
 * opening starts. It shares phaseTimer with the steps that start a closing, and both set it back
 * to zero.
 */
#include "Objects/Enemies/StationaryEnemy.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/LevelContext.h"
#include "Misc/Log.h"
#include "Objects/Enemies/AnimationSpec.h"
#include "Objects/Enemies/EnemyParts.h"
#include "Objects/Enemies/EnemyProperties.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/Players/Player.h"

namespace {

// Only exactly -1 selects opening by proximity; an openDelay of -2 counts as a delay already over,
// so openTest passes at once.
const float BY_PROXIMITY = -1.0f;
const char* const KEYS[] = {"initialAnimation", "firstOpenAnimation", "openAnimation",
                            "openedAnimation",  "closeAnimation",     "closedAnimation"};
// Same order as Phase and KEYS, since the constructor indexes both tables by phase. Opening and
// closing must not loop, because stepPhase waits for isPlaying to turn false.
const bool LOOPS[] = {true, false, false, true, false, true};

}  // namespace

StationaryEnemy::StationaryEnemy(const Vector2D& centre, const Vector2D& objectSize,
                                 const PropertyMap& properties)
    : openDelay(BY_PROXIMITY),
      openedPeriod(-1.0f),
      phaseTimer(0.0f),
      openDistance(10.0f),
      armed(false),
      openSound(nullptr),
      collisionPos(centre.x - 1.0f, centre.y),
      collisionDim(1.0f, 1.0f),
      harmful(false),
      usable(true) {
  kind = KIND_STATIONARY_ENEMY;
  position = centre;
  size = objectSize;
  for (int& s : sequences) s = -1;
  EnemyProperties p(properties, "StationaryEnemy");
  if (p.text("image").empty() || !p.has("openAnimation")) {
    usable = false;
    EnemyParts::leaveOut(this, "StationaryEnemy", centre, "needs an image and an openAnimation");
    return;
  }
  for (int phase = 0; phase < PHASE_COUNT; ++phase) {
    if (!p.has(KEYS[phase])) continue;
    sequences[phase] = parseAnimationSpec(animation, p.text("image"), p.text(KEYS[phase]),
                                          LOOPS[phase], AnimationSpecVariant::Slash);
  }
  openDelay = p.real("openDelay", BY_PROXIMITY);
  openedPeriod = p.real("openedPeriod", -1.0f);
  openDistance = p.real("openDistance", 10.0f);
  openSound = EnemyParts::optionalSound(p, "openSound");
  if (!p.has("collisionPos")) {
    Log::game("StationaryEnemy at (%g, %g) has no collisionPos; it harms the tile left of it",
              static_cast<double>(centre.x), static_cast<double>(centre.y));
  }
  collisionPos = p.vector("collisionPos", collisionPos);
  collisionDim = p.vector("collisionDim", collisionDim);
  if (sequences[INITIAL] >= 0) {
    animation.play(sequences[INITIAL]);
  } else {
    // stepPhase treats a hidden trap as waiting and shows it at its first opening.
    visible = false;
  }
}

StationaryEnemy::~StationaryEnemy() { delete openSound; }

bool StationaryEnemy::showing(Phase phase) const {
  return sequences[phase] >= 0 && animation.getCurrentSequenceIndex() == sequences[phase];
}

bool StationaryEnemy::openTest(Player* hero) {
  if (openDelay != BY_PROXIMITY) {
    // The timer was zeroed when closing began, so the closing counts towards the delay. With
    // openDelay 3, openedPeriod 2 and shorter animations, the trap opens at 3 s, starts closing at
    // 5 s and opens again at 8 s.
    if (phaseTimer < openDelay) return false;
    phaseTimer = 0.0f;
    return true;
  }
  if (!hero || hero->isInvulnerable()) return false;
  // openDistance is added to the whole width and height, so with a central anchor half of it lies
  // on each side: a 2 by 1 trap with openDistance 10 gets a 12 by 11 zone.
  Vector2D zone(std::fabs(size.x) + openDistance, std::fabs(size.y) + openDistance);
  Vector2D centre = position - zone * anchor + zone * 0.5f;
  if (!objectOverlapsRect(hero, centre, zone)) {
    armed = true;
    return false;
  }
  // Arming happens only when a waiting phase runs this test, so leaving and re-entering the zone
  // while the trap is open does not count.
  if (!armed) return false;
  armed = false;
  phaseTimer = 0.0f;
  if (openSound && !openSound->isPlaying()) openSound->play(false);
  return true;
}

void StationaryEnemy::stepPhase(float dt, Player* hero) {
  const int open = sequences[OPEN];
  const int close = sequences[CLOSE];
  phaseTimer += dt;
  // One phase a frame, in this order.
  if (!visible || showing(INITIAL)) {
    if (openTest(hero)) {
      animation.play(sequences[FIRST_OPEN] >= 0 ? sequences[FIRST_OPEN] : open);
      visible = true;
    }
  } else if (showing(FIRST_OPEN) || showing(OPEN)) {
    if (!animation.isPlaying()) {
      // Without a close sequence the opened phase is not reached, even if openedAnimation was
      // given.
      if (close < 0) {
        if (openTest(hero)) {
          // Again from its first frame.
          animation.play(open);
          animation.setFrameIndex(0);
        }
      } else if (sequences[OPENED] < 0) {
        // The period counts from the start of the opening, where openTest zeroed the timer; the
        // default of -1 closes as soon as the opening ends.
        if (phaseTimer >= openedPeriod) {
          phaseTimer = 0.0f;
          animation.play(close);
        }
      } else {
        animation.play(sequences[OPENED]);
      }
    }
  } else if (showing(OPENED)) {
    if (phaseTimer >= openedPeriod) {
      phaseTimer = 0.0f;
      animation.play(close);
    }
  } else if (showing(CLOSE)) {
    if (!animation.isPlaying()) {
      if (sequences[CLOSED] >= 0) {
        animation.play(sequences[CLOSED]);
      } else if (openTest(hero)) {
        animation.play(open);
      }
    }
  } else if (showing(CLOSED)) {
    if (openTest(hero)) animation.play(open);
  }
  animation.update(dt);
}

bool StationaryEnemy::findHarmful() const {
  if (!visible) return false;
  if (showing(FIRST_OPEN) || showing(OPEN)) {
    // With a close sequence, from the second frame of the opening on and
    // once the opening has finished (a one-frame opening harms only then).
    if (sequences[CLOSE] >= 0) return animation.getFrameIndex() >= 1 || !animation.isPlaying();
    return animation.isPlaying();
  }
  if (showing(OPENED)) return true;
  if (showing(CLOSE)) return animation.isPlaying();
  return false;
}

void StationaryEnemy::update(float dt, LevelContext* level) {
  if (!usable || !level || !level->getEnvironment() || !std::isfinite(dt) || dt < 0.0f) return;
  Player* hero = level->getActivePlayer();
  stepPhase(dt, hero);
  harmful = findHarmful();
  if (harmful && hero && objectHitsRect(hero, collisionPos, collisionDim)) hero->hit(this);
  frame = animation.getCurrentFrame();
  image = animation.getCurrentImage();
  if (visible) fitToImage(level->getEnvironment());
}

void StationaryEnemy::saveState(std::ostream& out) {
  using namespace EnemyRecord;
  // loadState must read in this same order. armed is not recorded, and harmful is worked out again
  // by update.
  writeFlag(out, active);
  writeFlag(out, visible);
  writeReal(out, phaseTimer);
  animation.saveState(out);
}

void StationaryEnemy::loadState(std::istream& in) {
  using namespace EnemyRecord;
  active = readFlag(in);
  visible = readFlag(in);
  phaseTimer = readReal(in, 0.0f);
  readAnimation(in, animation, "StationaryEnemy");
  // The flags just read have overwritten active and visible, so an unusable trap must be put out
  // again.
  if (!usable) EnemyParts::keepOut(this);
}
