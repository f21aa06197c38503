/*
 * Small stateless helpers that level objects call from their constructors and updates. Some turn
 * property text into resources or numbers; the others work through the level, asking it for the
 * hero or for keys and handing it new particle effects.
 */
#include "Objects/ObjectSupport.h"

#include <cmath>

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Misc/NumberText.h"
#include "Objects/Others/ParticlesEffect.h"
#include "Objects/Players/Player.h"

Sound* optionalSound(const PropertyMap& properties, const std::string& key) {
  auto found = properties.find(key);
  return found == properties.end() ? nullptr : new Sound(found->second);
}

FrameList* optionalImage(const PropertyMap& properties, const std::string& key, bool keepAlphaMask) {
  auto found = properties.find(key);
  return found == properties.end() ? nullptr : new FrameList(found->second, keepAlphaMask);
}

Vector2D parseNumberPair(const std::string& text, const Vector2D& fallback) {
  Vector2D pair = fallback;
  size_t comma = text.find(',');
  double x = readDouble(text.substr(0, comma));
  // Each component falls back separately: "4" with a fallback of (1, 2) gives (4, 2).
  if (std::isfinite(x)) pair.x = static_cast<float>(x);
  if (comma != std::string::npos) {
    double y = readDouble(text.substr(comma + 1));
    if (std::isfinite(y)) pair.y = static_cast<float>(y);
  }
  return pair;
}

Vector2D collisionCentre(const Player* hero) {
  Vector2D s = hero->getCollisionSize();
  Vector2D a = hero->getCollisionAnchor();
  // The position marks the anchor, so s * a leads back to the top left corner and half the size on
  // to the centre: position 10, size 2 and anchor 0.25 give 10.5.
  return hero->getPosition() - s * a + s * 0.5f;
}

bool touchedByHero(const GameObject* object, LevelContext* level) {
  Player* hero = level->getActivePlayer();
  return hero && objectOverlapsRect(object, collisionCentre(hero), hero->getCollisionSize());
}

bool waitForKeys(LevelContext* level, const std::string& keys, bool& enabled, bool& visible) {
  if (enabled) return true;
  visible = false;
  if (level->useKeys(keys)) {
    enabled = true;
    visible = true;
  }
  // False even when the keys were just used up, so the object first acts in the following update.
  return false;
}

void dropBurst(LevelContext* level, const Vector2D& position, int preset, FrameList* image) {
  if (!level || !image) return;
  level->addObject(new ParticlesEffect(position, preset, image, 0));
}
