/*
 * Moves a trap through four phases in a fixed circle: closed, opening, open, closing. stepPhase
 * owns the timer and derives the height from it, while startPhase is the one place where a phase
 * begins. update steps the phase before it tests the hero, so the touch is judged at the height
 * that will be drawn. Since y grows downward, topY is fully out and topY + travel is fully sunk,
 * and draw cuts the sprite off at the ground line.
 */
#include "Objects/Enemies/GroundArrow.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Core/ProgressRecords.h"
#include "Graphics/FrameList.h"
#include "Misc/NumberText.h"
#include "Misc/Utilities.h"
#include "Objects/Enemies/EnemyParts.h"
#include "Objects/Enemies/EnemyProperties.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/Players/Player.h"

namespace {

// As totalCloseTime this is no duration: it makes the closed trap wait for the hero instead of the
// clock.
const float BY_PROXIMITY = -1.0f;

}  // namespace

GroundArrow::GroundArrow(const Vector2D& centre, const Vector2D& objectSize,
                         const PropertyMap& properties)
    : phase(CLOSED),
      phaseTimer(0.0f),
      topY(centre.y - objectSize.y / 2.0f),
      travel(objectSize.y),
      totalOpeningTime(0.25f),
      totalOpenTime(1.0f),
      totalClosingTime(0.7f),
      totalCloseTime(2.0f),
      onTrigger(3.0f),
      onSound(nullptr),
      offSound(nullptr),
      usable(true) {
  kind = KIND_GROUND_ARROW;
  position = Vector2D(centre.x, topY + travel);  // sunk
  EnemyProperties p(properties, "GroundArrow");
  if (p.text("image").empty()) {
    usable = false;
    EnemyParts::leaveOut(this, "GroundArrow", centre, "has no image");
    return;
  }
  totalOpeningTime = p.real("totalOpeningTime", 0.25f);
  totalOpenTime = p.real("totalOpenTime", 1.0f);
  totalClosingTime = p.real("totalClosingTime", 0.7f);
  totalCloseTime = p.real("totalCloseTime", 2.0f);
  onTrigger = p.real("onTrigger", 3.0f);
  onSound = EnemyParts::optionalSound(p, "onSound");
  offSound = EnemyParts::optionalSound(p, "offSound");
  // Its mask kept: without it, touching the arrows would be the box alone.
  image = new FrameList(p.text("image"), true);
  // "time" sets how far the first closed phase has already run. Without it the start is random, so
  // traps with equal times do not all rise together.
  if (p.has("time")) {
    phaseTimer = p.real("time", 0.0f);
  } else if (totalCloseTime != BY_PROXIMITY) {
    phaseTimer = randomFloat(0.0f, totalCloseTime);
  }
}

GroundArrow::~GroundArrow() {
  delete image;
  delete onSound;
  delete offSound;
}

// Zeroing the timer here lets each phase measure from its own beginning.
void GroundArrow::startPhase(int next, Sound* sound) {
  phase = next;
  phaseTimer = 0.0f;
  EnemyParts::playIfSet(sound);
}

void GroundArrow::stepPhase(float dt, Player* hero) {
  // A phase that ends hands the same update on to the next one.
  if (phase == OPENING) {
    phaseTimer += dt;
    // A rise or sink of no length is over at once.
    if (phaseTimer < totalOpeningTime && totalOpeningTime > 0.0f) {
      // The cubic starts slowly and ends fast: halfway through the time, 1 - 0.125 = 0.875 of the
      // travel is still to go.
      float u = phaseTimer / totalOpeningTime;
      position.y = topY + travel * (1.0f - u * u * u);
      return;
    }
    startPhase(OPEN, nullptr);
    // Set outright, since the last timed step stops short of the top.
    position.y = topY;
  }
  if (phase == OPEN) {
    phaseTimer += dt;
    // Closing starts to move with the next update, because this branch returns either way.
    if (phaseTimer >= totalOpenTime) startPhase(CLOSING, offSound);
    return;
  }
  if (phase == CLOSING) {
    phaseTimer += dt;
    if (phaseTimer < totalClosingTime && totalClosingTime > 0.0f) {
      // Sinking is even: with a travel of 2, after 0.35 of 0.7 seconds the arrows are 1 tile down.
      position.y = topY + travel * phaseTimer / totalClosingTime;
      return;
    }
    startPhase(CLOSED, nullptr);
    position.y = topY + travel;
  }
  // Only the closed phase gets here, possibly in the same update in which the sinking ended.
  if (totalCloseTime != BY_PROXIMITY) {
    phaseTimer += dt;
    if (phaseTimer >= totalCloseTime) startPhase(OPENING, onSound);
  } else if (hero) {
    Vector2D middle(position.x, topY + travel / 2.0f);
    // Comparing squares saves the root. The middle is that of the level object and does not move
    // with the arrows.
    if (hero->getPosition().distanceSquared(middle) < onTrigger * onTrigger) {
      startPhase(OPENING, onSound);
    }
  }
}

void GroundArrow::update(float dt, LevelContext* level) {
  if (!usable || !level || !level->getEnvironment() || !std::isfinite(dt) || dt < 0.0f) return;
  Player* hero = level->getActivePlayer();
  // The touch test needs the size, so it is set first.
  fitToImage(level->getEnvironment());
  stepPhase(dt, hero);
  // Sunk arrows never hurt.
  if (hero && phase != CLOSED && objectsCollide(this, hero)) hero->hit(this);
}

void GroundArrow::draw(LevelContext* level) {
  if (!image || !level || !level->getEnvironment()) return;
  Environment* env = level->getEnvironment();
  Vector2D p = env->worldToView(position);
  Vector2D s = env->tilesToPixels(size);
  // A size of zero would divide by zero below.
  if (isOutsideView(p, s, anchor) || !(size.y > 0.0f)) return;
  // The rows of the frame above the ground line.
  float shown = image->getAnchor().y + (topY + travel - position.y) / size.y;
  // With the anchor at the top edge, a sprite 2 tiles high that stands 1 tile out shows half its
  // rows, 32 of 64. Fully sunk gives 0 and nothing is drawn. The cap matters when the travel is
  // longer than the sprite.
  int height = clampToInt(shown * static_cast<float>(image->getFrameHeight()));
  height = std::min(height, image->getFrameHeight());
  if (height <= 0) return;
  image->drawRegion(p, s, IntRect(0, 0, image->getFrameWidth(), height), 0.0f, frame, colour);
}

void GroundArrow::saveState(std::ostream& out) {
  using namespace EnemyRecord;
  writeReal(out, position.x);
  writeReal(out, position.y);
  writeReal(out, phaseTimer);
  writeInt32(out, phase);
}

void GroundArrow::loadState(std::istream& in) {
  using namespace EnemyRecord;
  position.x = readReal(in, position.x);
  // The fallback is the sunk height, which fits the fallback phase CLOSED.
  position.y = readReal(in, topY + travel);
  phaseTimer = readReal(in, 0.0f);
  int32_t stored = CLOSED;
  readInt32(in, stored);
  // A phase the trap does not have would freeze it.
  phase = stored >= CLOSED && stored <= CLOSING ? stored : CLOSED;
  if (!usable) EnemyParts::keepOut(this);
}
