#include "Objects/Enemies/ArrowMan.h"

#include <cmath>

#include "Audio/Sound.h"
#include "Core/LevelContext.h"
#include "Misc/Log.h"
#include "Objects/Enemies/AnimationSpec.h"
#include "Objects/Enemies/Arrow.h"
#include "Objects/Enemies/EnemyProperties.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/Players/Player.h"

namespace {

const float READY = -1.0f;
const int DIAGONAL_ARROW = 1;
const int DOWNWARD_ARROW = 2;

}  // namespace

ArrowMan::ArrowMan(const Vector2D& startPosition, const Vector2D&, const PropertyMap& properties)
    // The arrows keep their sheet's alpha mask: they hit the hero by their pixels.
    : arrowFrames(propertyOr(properties, "arrowImage", ""), true),
      pendingArrow(nullptr),
      throwSound(nullptr) {
  EnemyProperties settings(properties, "ArrowMan");
  if (arrowFrames.getFrameCount() <= DOWNWARD_ARROW) {
    // Such arrows would show no picture and could never hit.
    Log::game("ArrowMan: arrowImage \"%s\" has %d frames; its arrows need frames 1 and 2",
              settings.text("arrowImage").c_str(), arrowFrames.getFrameCount());
  }
  position = startPosition;
  std::string sheet = settings.text("image");
  AnimationSpecVariant comma = AnimationSpecVariant::Comma;
  leftSequence = parseAnimationSpec(animation, sheet, settings.text("leftAnimation"), false, comma);
  downSequence = parseAnimationSpec(animation, sheet, settings.text("downAnimation"), false, comma);
  rightSequence = parseAnimationSpec(animation, sheet, settings.text("rightAnimation"), false, comma);
  triggerDistance = settings.real("shootTriggerDistance", 16.0f);
  arrowSpeed = settings.real("arrowSpeed", 20.0f);
  delay = settings.real("delay", 3.0f);
  throwTimer = READY;
  visible = false;
  active = true;
  kind = KIND_ARROW_MAN;
  if (settings.has("sound")) throwSound = new Sound(settings.text("sound"));
}

ArrowMan::~ArrowMan() {
  // A throw cut short by the end of the level: its arrow never joined it.
  delete pendingArrow;
  delete throwSound;
}

void ArrowMan::update(float dt, LevelContext* level) {
  if (throwTimer >= 0.0f) {
    throwTimer += dt;
    if (throwTimer >= delay) throwTimer = READY;
  }

  Player* hero = level->getActivePlayer();
  if (throwTimer == READY && !pendingArrow && hero) {
    Vector2D d = hero->getPosition() - position;
    bool inReach = d.x * d.x + d.y * d.y <= triggerDistance * triggerDistance && d.y > 0.0f &&
                   std::fabs(d.x) <= 2.0f * d.y;
    if (inReach) startThrow(d);
  }

  // The arrow flies from the last frame of the throw on.
  if (pendingArrow &&
      animation.getFrameIndex() >= animation.getCurrentSequence()->getFrameCount() - 1) {
    level->addObject(pendingArrow);
    pendingArrow = nullptr;
  }

  animation.update(dt);
  if (animation.isPlaying()) {
    visible = true;
    image = animation.getCurrentImage();
    frame = animation.getCurrentFrame();
    fitToImage(level->getEnvironment());
  } else {
    visible = false;
  }
}

void ArrowMan::startThrow(const Vector2D& d) {
  Vector2D velocity;
  int arrowFrame;
  int sequence;
  if (std::fabs(d.x) < 0.5f * std::fabs(d.y)) {
    velocity = Vector2D(0.0f, arrowSpeed);
    arrowFrame = DOWNWARD_ARROW;
    sequence = downSequence;
  } else {
    Vector2D direction(d.x > 0.0f ? 1.0f : -1.0f, 1.0f);
    velocity = direction * (arrowSpeed / std::sqrt(direction.x * direction.x + direction.y * direction.y));
    arrowFrame = DIAGONAL_ARROW;
    sequence = d.x > 0.0f ? rightSequence : leftSequence;
  }
  pendingArrow = new Arrow(position, velocity, &arrowFrames, arrowFrame);
  throwTimer = 0.0f;
  // play() goes on from the current step when the sequence is already current.
  animation.setFrameIndex(0);
  animation.play(sequence);
  if (throwSound) throwSound->play(false);
}

int32_t ArrowMan::savedValueCount() { return 3; }

void ArrowMan::saveState(std::ostream& out) {
  EnemyRecord::writeEmitter(out, active, visible, throwTimer);
}

void ArrowMan::loadState(std::istream& in) {
  EnemyRecord::readEmitter(in, active, visible, throwTimer, READY);
  // No play gives a negative timer other than "ready"; one would stop the
  // archer for good.
  if (throwTimer < 0.0f) throwTimer = READY;
}
