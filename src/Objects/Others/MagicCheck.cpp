/*
 * Runs a target that turns a strike of the active hero's magic box into a level trigger. The
 * constructor registers up to three sequences in one animation, and the index of the current one
 * serves as the state: closed, open or hit. Each update advances the animation, goes back to the
 * open sequence after a finished hit or once the keys are used, and then tests for a strike,
 * comparing it with the previous result to spot a new one.
 */
#include "Objects/Others/MagicCheck.h"

#include "Core/Collisions.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Objects/Enemies/AnimationSpec.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Objects/Players/Player.h"

MagicCheck::MagicCheck(const Vector2D& centre, const PropertyMap& objectProperties)
    : openSequence(0), closedSequence(-1), hitSequence(-1), properties(objectProperties), wasHit(false) {
  kind = KIND_MAGIC_CHECK;
  position = centre;
  std::string picture = propertyOr(properties, "image", "");
  auto open = properties.find("openAnimation");
  if (open != properties.end()) {
    openSequence = parseAnimationSpec(animation, picture, open->second, true, AnimationSpecVariant::Comma);
  } else {
    FrameList* sheet = new FrameList(picture, false);
    openSequence = animation.addSequence(sheet, 0, sheet->getFrameCount() - 1, 12.0f, true);
  }
  auto closed = properties.find("closedAnimation");
  if (closed != properties.end()) closedSequence = parseAnimationSpec(animation, picture, closed->second, true, AnimationSpecVariant::Comma);
  auto hit = properties.find("hitAnimation");
  if (hit != properties.end()) hitSequence = parseAnimationSpec(animation, picture, hit->second, false, AnimationSpecVariant::Comma);
  auto keys = properties.find("key");
  if (keys == properties.end()) {
    animation.play(openSequence);
  } else {
    // Without a closed sequence the object simply stays open.
    animation.play(closedSequence);
    key = keys->second;
  }
  image = animation.getCurrentImage();
}

MagicCheck::~MagicCheck() {}

void MagicCheck::update(float dt, LevelContext* level) {
  animation.update(dt);
  showAnimationFrame(animation, level->getEnvironment());
  int current = animation.getCurrentSequenceIndex();
  // The hit sequence does not loop, so its end is what makes the object ready for another strike.
  if (current == hitSequence && !animation.isPlaying()) animation.play(openSequence);
  if (current == closedSequence) {
    // While the keys are missing nothing below runs, so wasHit keeps its value and magic cannot
    // trigger a closed object.
    if (!level->useKeys(key)) return;
    animation.play(openSequence);
  }
  Player* hero = level->getActivePlayer();
  Vector2D boxCentre;
  Vector2D boxSize;
  bool struck = hero && hero->getMagicBox(boxCentre, boxSize) && objectOverlapsRect(this, boxCentre, boxSize);
  // Only the frame in which the overlap begins counts: a box resting on the object for 30 frames
  // triggers at most once. The index is read again because the lines above may just have switched
  // to the open sequence.
  if (struck && !wasHit && animation.getCurrentSequenceIndex() == openSequence) {
    level->setTrigger(&properties);
    if (hitSequence != -1) animation.play(hitSequence);
  }
  wasHit = struck;
}

void MagicCheck::saveState(std::ostream& out) {
  EnemyRecord::writeFlag(out, wasHit);
  animation.saveState(out);
}

void MagicCheck::loadState(std::istream& in) {
  wasHit = EnemyRecord::readFlag(in);
  animation.loadState(in);
}
