/*
 * Lets the hero pick up an item that adds names to the level's key registry. Each update waits for
 * the item's own keys, then animates and fits the picture, then tests for a touch. The pick-up
 * clears active and visible, and since both are saved, a taken key stays taken after a load.
 */
#include "Objects/Others/Key.h"

#include <istream>
#include <ostream>

#include "Audio/Sound.h"
#include "Core/Animation.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"

Key::Key(const Vector2D& startPosition, const PropertyMap& properties)
    : animation(new Animation()),
      sound(optionalSound(properties, "sound")),
      key(propertyOr(properties, "key", "_")),
      enabledKey(propertyOr(properties, "enabledKey", "_")),
      enabled(properties.find("enabledKey") == properties.end()),
      particleImage(nullptr) {
  kind = KIND_KEY;
  std::string imageName = propertyOr(properties, "image", "");
  FrameList* picture = new FrameList(imageName, false);
  animation->addSequence(picture, 0, picture->getFrameCount() - 1, 12.0f, true);
  // A second FrameList even when the picture is the same, because the destructor deletes this one
  // by itself.
  particleImage = new FrameList(propertyOr(properties, "particleImage", imageName), false);
  position = startPosition;
  active = true;
  visible = true;
  animation->play(0);
  image = animation->getCurrentImage();
  frame = animation->getCurrentFrame();
}

Key::~Key() {
  delete animation;
  delete sound;
  delete particleImage;
}

void Key::update(float dt, LevelContext* level) {
  // Until this returns true the key neither animates nor can be taken.
  if (!waitForKeys(level, enabledKey, enabled, visible)) return;
  animation->update(dt);
  frame = animation->getCurrentFrame();
  fitToImage(level->getEnvironment());
  if (!touchedByHero(this, level)) return;
  level->addKeys(key);
  active = false;
  visible = false;
  if (sound) sound->play();
  dropBurst(level, position, 3, particleImage);
}

void Key::saveState(std::ostream& out) {
  EnemyRecord::writeFlag(out, active);
  EnemyRecord::writeFlag(out, visible);
  EnemyRecord::writeFlag(out, enabled);
  animation->saveState(out);
}

// The order must match saveState. The frame is taken from the restored animation at the end, so
// that it does not lag behind until the next update.
void Key::loadState(std::istream& in) {
  active = EnemyRecord::readFlag(in);
  visible = EnemyRecord::readFlag(in);
  enabled = EnemyRecord::readFlag(in);
  animation->loadState(in);
  frame = animation->getCurrentFrame();
}
