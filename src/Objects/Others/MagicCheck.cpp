#include "Objects/Others/MagicCheck.h"

#include <algorithm>
#include <boost/xpressive/xpressive.hpp>

#include "Core/Collisions.h"
#include "Core/LevelContext.h"
#include "Objects/ObjectSupport.h"
#include "Graphics/FrameList.h"
#include "Misc/NumberText.h"
#include "Objects/Players/Player.h"

namespace {

using boost::xpressive::smatch;
using boost::xpressive::sregex;

}  // namespace

int MagicCheck::addSpecifiedSequence(Animation& animation, const std::string& picture,
                                     const std::string& text, bool loop) {
  static const sregex range = sregex::compile("^([0-9]+)-([0-9]+)$");
  static const sregex via = sregex::compile("^([0-9]+)-([0-9]+)-([0-9]+)$");
  size_t comma = text.find(',');
  std::string frames = text.substr(0, comma);
  float rate = 12.0f;
  if (comma != std::string::npos) {
    size_t end = text.find(',', comma + 1);
    rate = static_cast<float>(readDouble(text.substr(comma + 1, end == std::string::npos ? end : end - comma - 1)));
  }
  FrameList* sheet = new FrameList(picture, false);
  int last = std::max(0, sheet->getFrameCount() - 1);
  auto frameAt = [last](const std::string& number) { return std::min(std::max(readLong(number), 0), last); };
  smatch parts;
  if (boost::xpressive::regex_match(frames, parts, range)) {
    return animation.addSequence(sheet, frameAt(parts[1]), frameAt(parts[2]), rate, loop);
  }
  if (boost::xpressive::regex_match(frames, parts, via)) {
    return animation.addSequenceVia(sheet, frameAt(parts[1]), frameAt(parts[2]), frameAt(parts[3]), rate,
                                    loop);
  }
  int* single = new int[1];
  single[0] = frameAt(frames);
  return animation.addSequenceFrames(sheet, single, 1, rate, loop);
}

MagicCheck::MagicCheck(const Vector2D& centre, const PropertyMap& objectProperties)
    : openSequence(0), closedSequence(-1), hitSequence(-1), properties(objectProperties), wasHit(false) {
  kind = 34;
  position = centre;
  std::string picture = propertyOr(properties, "image", "");
  auto open = properties.find("openAnimation");
  if (open != properties.end()) {
    openSequence = addSpecifiedSequence(animation, picture, open->second, true);
  } else {
    FrameList* sheet = new FrameList(picture, false);
    openSequence = animation.addSequence(sheet, 0, sheet->getFrameCount() - 1, 12.0f, true);
  }
  auto closed = properties.find("closedAnimation");
  if (closed != properties.end()) closedSequence = addSpecifiedSequence(animation, picture, closed->second, true);
  auto hit = properties.find("hitAnimation");
  if (hit != properties.end()) hitSequence = addSpecifiedSequence(animation, picture, hit->second, false);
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
  if (current == hitSequence && !animation.isPlaying()) animation.play(openSequence);
  if (current == closedSequence) {
    if (!level->useKeys(key)) return;
    animation.play(openSequence);
  }
  Player* hero = level->getActivePlayer();
  Vector2D boxCentre;
  Vector2D boxSize;
  bool struck = hero && hero->getMagicBox(boxCentre, boxSize) && objectOverlapsRect(this, boxCentre, boxSize);
  if (struck && !wasHit && animation.getCurrentSequenceIndex() == openSequence) {
    level->setTrigger(&properties);
    if (hitSequence != -1) animation.play(hitSequence);
  }
  wasHit = struck;
}

void MagicCheck::saveState(std::ostream& out) {
  saveFlag(out, wasHit);
  animation.saveState(out);
}

void MagicCheck::loadState(std::istream& in) {
  wasHit = loadFlag(in);
  animation.loadState(in);
}
