/*
 * Runs a pick-up that gives a life on touch and then plays itself out. The current animation
 * sequence doubles as the state: while the waiting one runs, update looks for the active hero; a
 * touch switches to the taken one, whose end clears active and visible. Saving the animation
 * therefore also saves how far the pick-up has got.
 */
#include "Objects/Others/OneUp.h"

#include <istream>
#include <ostream>

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Objects/Players/Player.h"

OneUp::OneUp(const Vector2D& startPosition, const PropertyMap& properties)
    : sound(optionalSound(properties, "sound")), particleImage(nullptr) {
  kind = KIND_ONE_UP;
  // Touched where it is drawn, so it keeps its alpha.
  FrameList* waiting = new FrameList(propertyOr(properties, "image", ""), true);
  animation.addSequenceVia(waiting, 0, waiting->getFrameCount() - 1, 0, 12.0f, true);
  std::string takenName = propertyOr(properties, "takenImage", "");
  FrameList* taken = new FrameList(takenName, false);
  // Added second so that its index is TAKEN; swapping the two additions would break isTaken and
  // both play calls.
  animation.addSequence(taken, 0, taken->getFrameCount() - 1, 12.0f, false);
  particleImage = new FrameList(propertyOr(properties, "particleImage", takenName), false);
  position = startPosition;
  active = true;
  visible = true;
  animation.play(WAITING);
  image = animation.getCurrentImage();
  frame = animation.getCurrentFrame();
}

OneUp::~OneUp() {
  delete sound;
  delete particleImage;
}

void OneUp::update(float dt, LevelContext* level) {
  animation.update(dt);
  image = animation.getCurrentImage();
  frame = animation.getCurrentFrame();
  fitToImage(level->getEnvironment());
  if (isTaken()) {
    if (!animation.isPlaying()) {
      active = false;
      visible = false;
    }
    // Leaving here keeps a hero who is still touching the object from earning a second life.
    return;
  }
  Player* hero = level->getActivePlayer();
  if (!hero || !objectsCollide(this, hero)) return;
  level->addLife();
  animation.play(TAKEN);
  if (sound) sound->play();
  dropBurst(level, position, 3, particleImage);
}

void OneUp::saveState(std::ostream& out) {
  EnemyRecord::writeFlag(out, active);
  EnemyRecord::writeFlag(out, visible);
  EnemyRecord::writeFlag(out, false);
  animation.saveState(out);
}

void OneUp::loadState(std::istream& in) {
  active = EnemyRecord::readFlag(in);
  visible = EnemyRecord::readFlag(in);
  // The third byte is read and dropped so that the animation's record starts at the right place.
  EnemyRecord::readFlag(in);
  animation.loadState(in);
  image = animation.getCurrentImage();
  frame = animation.getCurrentFrame();
}
