#include "Objects/Others/BackgroundAnimation.h"

#include <algorithm>
#include <cmath>

#include "Core/Animation.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Misc/Log.h"
#include "Misc/Utilities.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"

namespace {

// A whole number read the way a stream reads it: "2.5" is 2, "x" is 0.
int wholeNumber(const PropertyMap& properties, const std::string& key, int fallback) {
  auto found = properties.find(key);
  return found == properties.end() ? fallback : stringToInt(found->second);
}

}  // namespace

BackgroundAnimation::BackgroundAnimation(const Vector2D& at, const Vector2D& area, const PropertyMap& properties)
    : animation(new Animation()),
      minWaitInterval(0.0f),
      maxWaitInterval(0.0f),
      waitTimer(0.0f),
      facesLeft(false),
      flying(false),
      allowRotation(false),
      flightMinY(0.0f),
      flightMaxY(0.0f),
      flightMinX(0.0f),
      flightMaxX(0.0f),
      speed(1.0f),
      flightDirection(1.0f),
      splineLength(3.0f) {
  kind = KIND_PLAIN;
  FrameList* sheet = new FrameList(propertyOr(properties, "image", ""), false);
  image = sheet;
  float fps = static_cast<float>(wholeNumber(properties, "fps", 8));
  bool loop = propertyOr(properties, "loop", "") == "true";
  auto frames = properties.find("frames");
  if (frames != properties.end()) {
    int count = 0;
    int* list = parseIntList(frames->second, count);
    animation->addSequenceFrames(sheet, list, count, fps, loop);
  } else {
    animation->addSequence(sheet, 0, sheet->getFrameCount() - 1, fps, loop);
  }
  minWaitInterval = static_cast<float>(wholeNumber(properties, "minWaitInterval", 0));
  maxWaitInterval = static_cast<float>(wholeNumber(properties, "maxWaitInterval", 0));
  facesLeft = propertyOr(properties, "direction", "") == "left";
  flying = propertyOr(properties, "flying", "") == "true";
  if (flying) {
    allowRotation = propertyOr(properties, "allowRotation", "") == "true";
    speed = optionalNumber(properties, "speed", 1.0f);
    splineLength = optionalNumber(properties, "splineLength", 3.0f);
    if (speed == 0.0f) {
      // The path needs a speed to time its way points by.
      Log::game("A flying background animation at (%g, %g) has speed 0; it flies at 1",
                static_cast<double>(at.x), static_cast<double>(at.y));
      speed = 1.0f;
    }
  }
  active = true;
  visible = true;
  position = at;
  if (maxWaitInterval == 0.0f) {
    animation->play(0);
  } else {
    waitTimer = nextWait();
  }
  if (flying) {
    size = Vector2D(0.0f, 0.0f);  // fitted to the picture in the first update
    flightDirection = 1.0f;
    flightMinY = at.y - area.y / 2.0f;
    flightMaxY = at.y + area.y / 2.0f;
    flightMinX = at.x - area.x / 2.0f;
    flightMaxX = at.x + area.x / 2.0f;
    path.speed = speed;
    path.addPointWithDuration(at, 1.0f);
    extendPath();
  }
}

BackgroundAnimation::~BackgroundAnimation() { delete animation; }

float BackgroundAnimation::nextWait() const {
  return minWaitInterval + randomFloat(0.0f, 1.0f) * (maxWaitInterval - minWaitInterval);
}

void BackgroundAnimation::update(float dt, LevelContext* level) {
  Environment* env = level->getEnvironment();
  if (!animation->isPlaying()) {
    // The pause runs only between plays; a looping sequence never pauses.
    waitTimer -= dt;
    if (waitTimer <= 0.0f) {
      animation->setFrameIndex(0);
      animation->play(0);
      waitTimer = nextWait();
    }
  }
  if (flying) {
    if (size.x == 0.0f && size.y == 0.0f) {
      image = animation->getCurrentImage();
      fitToImage(env);
    }
    fly(dt);
  }
  animation->update(dt);
  image = animation->getCurrentImage();
  frame = animation->getCurrentFrame();
  if (!flying) {
    fitToImage(env);
    if (facesLeft) size.x = -size.x;
  }
}

void BackgroundAnimation::fly(float dt) {
  size.x = std::fabs(size.x);
  path.advance(dt);
  extendPath();
  // The way points lie in the area; the curve through them bends out past
  // one on an edge by a fraction of a tile, and the flyer follows it there:
  // held at the edge instead, it would stand still for frames on end.
  Vector2D p = path.position();
  Vector2D d = p - position;
  // The heading goes to the base's angle; the sprite itself is drawn upright.
  if (d.x < 0.0f) {
    if (allowRotation) angle = std::atan2(-d.y, -d.x);
    size.x = -size.x;
  } else if (allowRotation) {
    angle = std::atan2(d.y, d.x);
  }
  position = p;
}

void BackgroundAnimation::extendPath() {
  while (path.needsPoints()) {
    double r = randomDoubleBetween(0.0, 1.0);
    // Between -21.6 and +50.4 degrees of the heading, downward rather than up.
    float a = static_cast<float>((r + 0.4 - 0.7) * 3.14159265 * 0.4);
    if (flightDirection < 0.0f) a += 3.1415927f;
    Vector2D last = path.lastPoint();
    Vector2D next = last + Vector2D(std::cos(a), std::sin(a)) * splineLength;
    // Reflected back at the top and the bottom of the area, then kept in it:
    // a step longer than the area is high would leave it after the reflection.
    next.y = flightMinY + std::fabs(next.y - flightMinY);
    next.y = flightMaxY - std::fabs(next.y - flightMaxY);
    next.y = std::min(std::max(next.y, flightMinY), flightMaxY);
    if (next.x > flightMaxX || next.x < flightMinX) {
      // Up to the side along the step, where the path turns.
      bool right = next.x > flightMaxX;
      float edge = right ? flightMaxX : flightMinX;
      next.y = last.y + (last.y - next.y) / (last.x - next.x) * (edge - last.x);
      next.x = edge;
      flightDirection = right ? -1.0f : 1.0f;
      path.addPoint(next);
    }
    path.addPoint(next);
  }
}
