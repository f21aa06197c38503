/*
 * Turns the active hero's attack swings into dust, wear and finally a break. Each update() brings
 * the solid cells into line with smashed, then looks at the hero's attack box and lets one swing
 * count once, with armed as the latch between swings. A counted swing either only throws dust or
 * goes through smashingHit(), which raises hits and calls breakApart() once they reach strength.
 * After that smashed rules: update() just keeps the broken picture. setCollected() and loadState()
 * bring back that state without giving the reward again.
 */
#include "Objects/Others/SmashableObject.h"

#include <algorithm>

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Misc/Utilities.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Objects/Players/Player.h"

namespace {

// Positions in the image sheet, so their order must match the order of its frames.
const int WHOLE = 0;
const int DAMAGED = 1;
const int BROKEN = 2;

// The caller owns the new list; the destructor deletes the five made here.
FrameList* picture(const PropertyMap& properties, const std::string& key, const std::string& fallback) {
  return new FrameList(propertyOr(properties, key, fallback), false);
}

}  // namespace

// The solid rectangle takes its row before its column and leaves out the top row. A centre of (10,
// 20) with a size of 2 by 3 gives row 19, column 9, width 2 and height 2.
SmashableObject::SmashableObject(const Vector2D& centre, const Vector2D& rectSize,
                                 const PropertyMap& properties)
    : breakSound(optionalSound(properties, "breakSound")),
      smashed(false),
      hitSound(optionalSound(properties, "hitSound")),
      hitHardSound(optionalSound(properties, "hitHardSound")),
      armed(false),
      hits(0.0f),
      strength(5.0f),
      score(0),
      key(propertyOr(properties, "key", "_")),
      solidRect(truncateToInt(centre.y - rectSize.y * 0.5f + 1.0f), truncateToInt(centre.x - rectSize.x * 0.5f),
                truncateToInt(rectSize.x), truncateToInt(rectSize.y - 1.0f)),
      hitParticleImage(picture(properties, "hitParticleImage", "objects/sand_cloud.png")),
      smashParticleImage(picture(properties, "smashParticleImage", "objects/sand_cloud.png")),
      hitHardParticleImage(picture(properties, "hitHardParticleImage", "enemies/strike_particle.png")),
      value1Image(picture(properties, "value1Image", "objects/score_100.png")),
      value2Image(picture(properties, "value2Image", "objects/score_300.png")) {
  kind = KIND_SMASHABLE_OBJECT;
  position = centre;
  auto found = properties.find("strength");
  if (found != properties.end()) strength = static_cast<float>(stringToInt(found->second));
  found = properties.find("score");
  if (found != properties.end()) score = stringToInt(found->second);
  FrameList* sheet = new FrameList(propertyOr(properties, "image", ""), false);
  // The sequence is never played or advanced here; showFrame() alone picks its frame, apart from a
  // loaded state.
  animation.addSequence(sheet, 0, sheet->getFrameCount() - 1, 12.0f, false);
  image = sheet;
  // In pixels until the first update fits it in tiles.
  size = sheet->getFrameSize();
}

// The sheet behind image is not deleted here, as it was handed to the animation's sequence.
SmashableObject::~SmashableObject() {
  delete hitParticleImage;
  delete smashParticleImage;
  delete hitHardParticleImage;
  delete value1Image;
  delete value2Image;
  delete breakSound;
  delete hitSound;
  delete hitHardSound;
}

int32_t SmashableObject::persistentId() {
  return key == "_" ? positionId("SmashableObject ", position) : 0;
}

// Sets the end state directly rather than through breakApart(), so no score, sound or burst comes
// with it. The cells are freed by the next update().
void SmashableObject::setCollected() {
  hits = strength;
  smashed = true;
  showFrame(BROKEN);
}

void SmashableObject::showFrame(int index) {
  // A sheet of fewer than three frames shows its last one in their place.
  int count = animation.getSequence(0)->getFrameCount();
  // With two frames BROKEN (2) becomes 1, the same picture as DAMAGED.
  animation.setFrameIndex(std::min(index, count - 1));
  frame = animation.getCurrentFrame();
}

void SmashableObject::burst(LevelContext* level, int preset, FrameList* picture) {
  dropBurst(level, position, preset, picture);
}

void SmashableObject::update(float, LevelContext* level) {
  // The cells follow the state a frame late: this runs before a break is seen.
  solidRect.followSolidity(level->getEnvironment(), !smashed);
  fitToImage(level->getEnvironment());
  if (smashed) {
    showFrame(BROKEN);
    return;
  }
  Player* hero = level->getActivePlayer();
  if (!hero) return;
  Vector2D boxCentre;
  Vector2D boxSize;
  if (!hero->getAttackBox(boxCentre, boxSize)) {
    // armed starts false, so a swing already under way when the block first updates does not
    // count. A swing that begins out of reach and touches the block later still does, because only
    // a hit clears the flag.
    armed = true;
  } else if (armed && objectOverlapsRect(this, boxCentre, boxSize)) {
    // One count per swing: the box must go before the next one counts.
    armed = false;
    if (hero->canSmash()) {
      smashingHit(level);
    } else {
      burst(level, 1, hitParticleImage);
      if (hitSound) hitSound->play(false);
    }
  }
  frame = animation.getCurrentFrame();
}

void SmashableObject::smashingHit(LevelContext* level) {
  burst(level, 8, hitHardParticleImage);
  if (hitHardSound) hitHardSound->play(false);
  hits += 1.0f;
  // With strength 5 the half is 2.5, so the third hit shows the damage and the fifth breaks the
  // block. This must stay ahead of breakApart(), whose broken frame would otherwise be
  // overwritten.
  if (hits >= strength * 0.5f) showFrame(DAMAGED);
  if (hits >= strength) breakApart(level);
}

void SmashableObject::breakApart(LevelContext* level) {
  smashed = true;
  // An object with a key has no id and comes back whole in the next play.
  int32_t id = persistentId();
  if (id != 0) level->getCollectedIds().insert(id);
  burst(level, 2, smashParticleImage);
  if (breakSound) breakSound->play(false);
  showFrame(BROKEN);
  // Keys replace the score: a block with a key never reaches the lines below.
  if (key != "_") {
    level->addKeys(key);
    return;
  }
  // The default is stored, so getScore() reports 300 from here on. Other scores, such as 250, are
  // added without a sprite.
  if (score == 0) score = 300;
  level->addScore(score);
  if (score == 300) burst(level, 4, value2Image);
  if (score == 100) burst(level, 4, value1Image);
}

void SmashableObject::saveState(std::ostream& out) {
  EnemyRecord::writeFlag(out, smashed);
  EnemyRecord::writeReal(out, hits);
  animation.saveState(out);
}

// Reads in the order saveState() writes. The cells are not touched here; they follow smashed in
// the next update().
void SmashableObject::loadState(std::istream& in) {
  smashed = EnemyRecord::readFlag(in);
  hits = EnemyRecord::readReal(in, 0.0f);
  animation.loadState(in);
  frame = animation.getCurrentFrame();
}
