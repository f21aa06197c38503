/*
 * Keeps a rectangle of cells solid until a hero with the right keys comes near, with paid as the
 * one-way switch. Each update sets the cells first, then the animation, size and place, and only
 * then looks at the hero, since the speech bubble goes above the freshly placed picture. The
 * current animation sequence doubles as memory: idle means that the hero has not yet been stopped
 * on this approach.
 */
#include "Objects/Others/Guard.h"

#include <cmath>

#include "Audio/Sound.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Objects/Players/Player.h"
#include "Objects/TileRect.h"

namespace {

// A sequence over every frame of a picture at 12 frames a second.
int addWholeSheet(Animation& animation, const std::string& picture, bool loop) {
  FrameList* frames = new FrameList(picture, false);
  return animation.addSequence(frames, 0, frames->getFrameCount() - 1, 12.0f, loop);
}

// The picture of a message when the level names one, else its text.
void readMessage(const PropertyMap& properties, const std::string& textKey, const std::string& fallback,
                 std::string& text, FrameList*& picture) {
  // A picture wins and leaves the text empty; the fallback serves only when the level gives
  // neither.
  picture = optionalImage(properties, textKey + "Image", false);
  text = picture ? "" : propertyOr(properties, textKey, fallback);
}

}  // namespace

Guard::Guard(const Vector2D& centre, const Vector2D& rectSize, const PropertyMap& properties)
    : facingLeft(false),
      key(propertyOr(properties, "key", "")),
      paid(false),
      sound(optionalSound(properties, "sound")) {
  kind = KIND_GUARD;
  position = centre;
  size = rectSize;
  // The cells are kept apart from position and size, which update changes to suit the picture.
  TileRect area = TileRect::around(centre, rectSize);
  areaTop = area.top;
  areaLeft = area.left;
  areaWidth = area.width;
  areaHeight = area.height;
  auto direction = properties.find("direction");
  if (direction != properties.end()) facingLeft = direction->second == "left";
  readMessage(properties, "blockMessage", "Pay up!", blockMessage, blockMessageImage);
  readMessage(properties, "thankyouMessage", "Thank you...", thankyouMessage, thankyouMessageImage);
  idleSequence = addWholeSheet(animation, propertyOr(properties, "image", ""), true);
  blockSequence = addWholeSheet(animation, propertyOr(properties, "blockImage", ""), false);
  // The animation starts stopped on the idle sheet's first frame.
  image = animation.getSequence(idleSequence)->getImage();
  frame = 0;
}

Guard::~Guard() {
  delete blockMessageImage;
  delete thankyouMessageImage;
  delete sound;
}

void Guard::update(float dt, LevelContext* level) {
  Environment* env = level->getEnvironment();
  TileRect area(areaTop, areaLeft, areaWidth, areaHeight);
  area.followSolidity(env, !paid);

  animation.update(dt);
  showAnimationFrame(animation, env);
  position.x = static_cast<float>(areaLeft) + static_cast<float>(areaWidth) / 2.0f;
  // His feet stand on the rectangle's bottom: top 4, height 3 and a picture 2 tiles high give y =
  // 7 - 1 = 6.
  position.y = static_cast<float>(areaTop + areaHeight) - size.y / 2.0f;
  if (facingLeft) size.x = -size.x;
  if (paid) return;

  Player* hero = level->getActivePlayer();
  if (!hero) return;
  Vector2D centre(static_cast<float>(areaLeft) + static_cast<float>(areaWidth) / 2.0f,
                  static_cast<float>(areaTop) + static_cast<float>(areaHeight) / 2.0f);
  // Half the area's width plus the hero's width: 2 and 1 tiles give a reach of 2, compared squared
  // as 4. fabs is there because mirroring can make a width negative.
  float reach = static_cast<float>(areaWidth) / 2.0f + std::fabs(hero->getSize().x);
  if (centre.distanceSquared(hero->getPosition()) > reach * reach) {
    animation.play(idleSequence);
    return;
  }
  if (level->hasKeys(key)) {
    animation.play(idleSequence);
    say(level, thankyouMessage, thankyouMessageImage);
    paid = true;
    // The solidity call above still ran with paid false, so the cells are freed here at once and
    // not an update later.
    area.fillFlags(env, 0);
    if (sound) sound->play(false);
    return;
  }
  // Said once as the hero comes near; the blocking runs once and holds.
  if (animation.getCurrentSequenceIndex() == idleSequence) say(level, blockMessage, blockMessageImage);
  // Must follow the test above, which would otherwise find the block sequence and keep him mute.
  animation.play(blockSequence);
}

void Guard::say(LevelContext* level, const std::string& text, FrameList* picture) {
  Vector2D above(position.x, position.y - size.y / 2.0f);
  if (picture) {
    level->setSpeechObject(picture, above, 2.0f, false);
  } else {
    level->setSpeech(text, above, 0.0f, false);
  }
}

void Guard::saveState(std::ostream& out) { EnemyRecord::writeFlag(out, paid); }

void Guard::loadState(std::istream& in) { paid = EnemyRecord::readFlag(in); }
