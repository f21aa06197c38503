/*
 * Lets a spider down on its thread while the hero is near and pulls it back up when he is not.
 * Each update picks a speed, tests the touch, and then moves the spider between hangPoint and the
 * lowest point, so position.y alone tells how long the thread is. draw stretches the thread
 * picture over that gap. Once DIE is playing, movement stops, the thread is no longer drawn, and
 * the spider leaves the level when the animation ends.
 */
#include "Objects/Enemies/Spider.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Objects/Enemies/AnimationSpec.h"
#include "Objects/Enemies/EnemyParts.h"
#include "Objects/Enemies/EnemyProperties.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/Players/Player.h"

Spider::Spider(const Vector2D& centre, const Vector2D& objectSize, const PropertyMap& properties)
    : threadFrames(nullptr),
      hangPoint(centre.x, centre.y - objectSize.y / 2.0f),
      downSpeed(8.0f),
      upSpeed(-3.0f),
      maxMoveDistance(4.0f),
      moveTriggerDistance(12.0f),
      beatenSound(nullptr),
      strikeParticles(nullptr),
      usable(true) {
  kind = KIND_SPIDER;
  // The thread's fixed end is the middle of the level object's top edge, and the spider starts
  // there with no thread out.
  position = hangPoint;
  EnemyProperties p(properties, "Spider");
  if (p.text("threadImage").empty() || p.text("image").empty()) {
    usable = false;
    EnemyParts::leaveOut(this, "Spider", centre, "needs a threadImage and an image");
    return;
  }
  // The thread hangs from its top edge, whatever its description says.
  threadFrames = new FrameList(p.text("threadImage"), false);
  threadFrames->setAnchor(Vector2D(0.5f, 0.0f));
  parseAnimationSpec(animation, p.text("image"), true);
  // Parsed after the crawling sequence, since the order gives the sequences their numbers.
  if (p.has("dieImage")) {
    parseAnimationSpec(animation, p.text("dieImage"), false);
    // The dying spider hangs below its position.
    animation.getSequence(DIE)->getImage()->setAnchor(Vector2D(0.5f, 0.0f));
  }
  std::string strike = propertyOr(properties, "strikeParticleImage", "enemies/strike_particle.png");
  strikeParticles = new FrameList(strike, false);
  downSpeed = p.real("downSpeed", 8.0f);
  // Negative is upward, as y grows downward.
  upSpeed = p.real("upSpeed", -3.0f);
  maxMoveDistance = p.real("maxMoveDistance", 4.0f);
  moveTriggerDistance = p.real("moveTriggerDistance", 12.0f);
  beatenSound = EnemyParts::optionalSound(p, "beatenSound");
}

Spider::~Spider() {
  delete strikeParticles;
  delete beatenSound;
  delete threadFrames;
}

void Spider::update(float dt, LevelContext* level) {
  if (!usable || !level || !level->getEnvironment() || !std::isfinite(dt) || dt < 0.0f) return;
  if (isDying()) {
    if (!animation.isPlaying()) {
      active = false;
      visible = false;
    }
  } else {
    Player* hero = level->getActivePlayer();
    float speed = upSpeed;
    // Measured from the fixed hang point, so the spider's own descent cannot switch the trigger on
    // or off.
    if (hero && hero->getPosition().distanceSquared(hangPoint) <=
                    moveTriggerDistance * moveTriggerDistance) {
      speed = downSpeed;
    }
    if (hero && objectsCollide(this, hero)) touch(hero, level);
    // The touch may just have started the dying animation, which crawling or stopping would break
    // off.
    if (!isDying()) {
      // A negative maxMoveDistance leaves a range of no length instead of a lowest point above the
      // hang point.
      float lowest = std::max(hangPoint.y, hangPoint.y + maxMoveDistance);
      // Hanging from 5 with 4 tiles to go, a spider at 8.9 moving at 8 for 0.02 seconds would
      // reach 9.06 and is held at 9.
      float y = std::min(std::max(position.y + speed * dt, hangPoint.y), lowest);
      // The exact comparison works because the clamp returns the very same end value once the
      // spider rests there.
      if (y != position.y) {
        position.y = y;
        animation.play(CRAWL);
      } else {
        // At either end it freezes on its frame.
        animation.stop();
      }
    }
  }
  animation.update(dt);
  image = animation.getCurrentImage();
  frame = animation.getCurrentFrame();
  // The size follows the image chosen just above, so the next update's touch test uses the picture
  // now shown.
  fitToImage(level->getEnvironment());
}

void Spider::touch(Player* hero, LevelContext* level) {
  Vector2D boxPosition;
  Vector2D boxSize;
  // Having the box out during contact is enough; its place is not compared with the spider.
  if (canDie() && hero->getAttackBox(boxPosition, boxSize)) {
    animation.play(DIE);
    EnemyParts::playIfSet(beatenSound);
    EnemyParts::addBurst(level, position, 8, strikeParticles);
    return;
  }
  hero->hit(this);
}

void Spider::draw(LevelContext* level) {
  if (!image || !level || !level->getEnvironment()) return;
  Environment* env = level->getEnvironment();
  Vector2D a = env->worldToView(hangPoint);
  Vector2D p = env->worldToView(position);
  Vector2D s = env->tilesToPixels(size);
  // The tested area reaches from the hang point to the spider's lower end, so a thread stays
  // visible when the spider itself is below the view.
  if (isOutsideView(a, Vector2D(s.x, p.y + s.y - a.y), anchor)) return;
  if (!isDying() && p.y - a.y != 0.0f) {
    // The thread is as wide as the spider and ends at its position. The spider is drawn afterwards
    // and covers that end.
    threadFrames->drawSized(a, Vector2D(s.x, p.y - a.y), 0.0f, 0, colour);
  }
  image->drawSized(p, s, 0.0f, frame, colour);
}

void Spider::saveState(std::ostream& out) {
  using namespace EnemyRecord;
  writeReal(out, position.x);
  writeReal(out, position.y);
  writeFlag(out, active);
  writeFlag(out, visible);
  animation.saveState(out);
}

void Spider::loadState(std::istream& in) {
  using namespace EnemyRecord;
  // The hang point is the fallback, which is the spider pulled all the way up.
  position.x = readReal(in, hangPoint.x);
  position.y = readReal(in, hangPoint.y);
  active = readFlag(in);
  visible = readFlag(in);
  readAnimation(in, animation, "Spider");
  // Must follow the reading of active and visible, which could otherwise bring back a spider that
  // was left out.
  if (!usable) EnemyParts::keepOut(this);
}
