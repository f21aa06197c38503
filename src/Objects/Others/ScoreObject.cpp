/*
 * Runs a pick-up that pays its value into the score when touched. The constructor builds the
 * turning picture and the burst picture, update animates and tests for the active hero, and a
 * touch records an id, pays, bursts, plays the sound and clears active and visible in the same
 * frame. The id is made from a fixed prefix and the position, so an object built again on the same
 * spot can be matched with the recorded ids.
 */
#include "Objects/Others/ScoreObject.h"

#include <istream>
#include <ostream>

#include "Audio/Sound.h"
#include "Core/Animation.h"
#include "Core/Collisions.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Misc/Utilities.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Objects/Players/Player.h"

ScoreObject::ScoreObject(const Vector2D& startPosition, const PropertyMap& properties)
    : animation(new Animation()),
      value(stringToInt(propertyOr(properties, "value", "0"))),
      sound(optionalSound(properties, "sound")),
      particleImage(nullptr) {
  kind = KIND_SCORE;
  float fps = static_cast<float>(stringToInt(propertyOr(properties, "fps", "12")));
  // Touched where it is drawn, so it keeps its alpha.
  FrameList* coin = new FrameList(propertyOr(properties, "image", ""), true);
  int last = coin->getFrameCount() - 1;
  // With twoWayAnim the sequence runs to the last frame and back to 0; otherwise it starts over at
  // 0 after the last frame.
  if (propertyOr(properties, "twoWayAnim", "") == "true") {
    animation->addSequenceVia(coin, 0, last, 0, fps, true);
  } else {
    animation->addSequence(coin, 0, last, fps, true);
  }
  std::string valueName = propertyOr(properties, "valueImage", "");
  FrameList* worth = new FrameList(valueName, false);
  animation->addSequence(worth, 0, worth->getFrameCount() - 1, 10.0f, false);
  particleImage = new FrameList(propertyOr(properties, "particleImage", valueName), false);
  position = startPosition;
  active = true;
  visible = true;
  animation->play(0);
  // Neighbouring coins do not turn in step.
  animation->setFrameIndex(randomInt(0, animation->getSequence(0)->getFrameCount()));
  image = animation->getCurrentImage();
  frame = animation->getCurrentFrame();
}

ScoreObject::~ScoreObject() {
  delete animation;
  delete sound;
  delete particleImage;
}

// Relies on the position staying as it was at construction: moving the object would give another
// id. Two score objects on one spot share an id.
int32_t ScoreObject::persistentId() { return positionId("ScoreObject ", position); }

// Clears the same two flags as a touch, but without score, burst or sound.
void ScoreObject::setCollected() {
  active = false;
  visible = false;
}

void ScoreObject::update(float dt, LevelContext* level) {
  animation->update(dt);
  image = animation->getCurrentImage();
  frame = animation->getCurrentFrame();
  fitToImage(level->getEnvironment());
  Player* hero = level->getActivePlayer();
  if (!hero || !objectsCollide(this, hero)) return;
  level->getCollectedIds().insert(persistentId());
  level->addScore(value);
  dropBurst(level, position, 5, particleImage);
  // Coins taken in a row do not restart the sound, whichever coin started it.
  if (sound && !sound->isEffectPlaying()) sound->play();
  active = false;
  visible = false;
}

void ScoreObject::saveState(std::ostream& out) {
  EnemyRecord::writeFlag(out, active);
  EnemyRecord::writeFlag(out, visible);
  animation->saveState(out);
}

void ScoreObject::loadState(std::istream& in) {
  active = EnemyRecord::readFlag(in);
  visible = EnemyRecord::readFlag(in);
  animation->loadState(in);
  // The image pointer and the frame are not saved themselves, so both are fetched again from the
  // restored animation.
  image = animation->getCurrentImage();
  frame = animation->getCurrentFrame();
}
