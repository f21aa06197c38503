/*
 * Burns as a row of flames, one tile apart, over a rectangle that hurts the hero. One shared
 * animation keeps the time, and draw shifts it by a random start frame per column so that the
 * flames do not move in step. The first update also adds the sparks to the level.
 */
#include "Objects/Enemies/Fire.h"

#include "Core/Collisions.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Misc/Utilities.h"
#include "Objects/ObjectKind.h"
#include "Objects/Others/ParticlesEffect.h"
#include "Objects/Players/Player.h"

namespace {

const int SPARKS = 11;

}  // namespace

Fire::Fire(const Vector2D& centre, const Vector2D& rectangleSize) {
  // With the anchor at 0, position is the top left corner: centre (10, 5) and size (4, 1) give (8,
  // 4.5).
  position = centre - rectangleSize * 0.5f;
  size = rectangleSize;
  anchor = Vector2D(0.0f, 0.0f);
  fireFrames = new FrameList("enemies/grnd_fire.png", false);
  // An empty sheet would give -1, so the sequence then ends at frame 0.
  int last = fireFrames->getFrameCount() - 1;
  animation.addSequence(fireFrames, 0, last < 0 ? 0 : last, 12.0f, true);
  animation.play(0);
  particleFrames = new FrameList("objects/fire_particle.png", false);
  kind = KIND_FIRE;
  particlesStarted = false;
  int count = animation.getCurrentSequence()->getFrameCount();
  startFrames.resize(static_cast<size_t>(getColumns()));
  for (int32_t& start : startFrames) start = randomInt(0, count);
}

Fire::~Fire() { delete particleFrames; }

// Whole tiles only: a width of 3.7 gives 3 columns, a negative one gives 0. startFrames is sized
// by this once, so the width must not grow later.
int Fire::getColumns() const {
  int n = truncateToInt(size.x);
  return n > 0 ? n : 0;
}

void Fire::update(float dt, LevelContext* level) {
  animation.update(dt);
  Player* hero = level->getActivePlayer();
  if (hero && objectHitsRect(hero, Vector2D(position.x, position.y - 0.5f), size)) hero->hit(this);
  // Done here because the constructor has no level to add to.
  if (!particlesStarted) {
    for (int i = 0; i < getColumns(); ++i) {
      Vector2D at(position.x + static_cast<float>(i), position.y - 1.0f);
      level->addObject(new ParticlesEffect(at, SPARKS, particleFrames, 0));
    }
    particlesStarted = true;
  }
}

void Fire::draw(LevelContext* level) {
  Environment* env = level->getEnvironment();
  Vector2D top(position.x, position.y - 2.0f);
  if (isOutsideView(env->worldToView(top), env->tilesToPixels(Vector2D(size.x, 2.0f)), anchor)) {
    return;
  }
  int count = animation.getCurrentSequence()->getFrameCount();
  int k = animation.getFrameIndex();
  Vector2D flameSize = env->tilesToPixels(Vector2D(2.0f, 2.0f));
  // Flames are two tiles wide and overlap by one, so there is one fewer than columns: a width of 4
  // draws them at 0, 1 and 2, ending at 4.
  for (int i = 0; i + 1 < getColumns(); ++i) {
    // With 8 frames, index 6 and start 5 show frame 3.
    animation.setFrameIndex((k + startFrames[static_cast<size_t>(i)]) % count);
    Vector2D at = env->worldToView(Vector2D(position.x + static_cast<float>(i), top.y));
    fireFrames->drawSized(at, flameSize, 0.0f, animation.getCurrentFrame(), colour);
  }
  // Puts the shared index back; otherwise the next update would go on from the last flame's
  // shifted frame.
  animation.setFrameIndex(k);
}
