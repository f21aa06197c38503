/*
 * Throws the hero up when a chain of tests in update passes: touching, not below the centre,
 * falling, not hurt and not charging.
 */
#include "Objects/Others/JumpDevice.h"

#include "Audio/Sound.h"
#include "Core/LevelContext.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Objects/Players/Player.h"
#include "Shell/InputDispatcher.h"

JumpDevice::JumpDevice(const Vector2D& centre, const Vector2D& deviceSize, const PropertyMap& properties)
    : sound(optionalSound(properties, "sound")) {
  kind = KIND_JUMP_DEVICE;
  position = centre;
  size = deviceSize;
}

JumpDevice::~JumpDevice() { delete sound; }

void JumpDevice::update(float, LevelContext* level) {
  Player* hero = level->getActivePlayer();
  if (!hero) return;
  if (!touchedByHero(this, level)) return;
  // Only from above: a hero below the device's centre passes.
  if (hero->getPosition().y > position.y) return;
  float charge = 0.0f;
  // y grows downward, so only a falling hero has a velocity above 0; one already rising is not
  // thrown again.
  if (!(hero->getVelocity().y > 0.0f) || hero->isHurt() || hero->getChargeLevel(charge)) return;
  // The button is read at the moment of contact and picks the faster start, -21 against -16.
  if (InputDispatcher::instance()->isDown(BUTTON_A)) {
    hero->startImpulse(Vector2D(0.0f, -21.0f), Vector2D(0.0f, -140.0f), 0.75f, false);
  } else {
    hero->startImpulse(Vector2D(0.0f, -16.0f), Vector2D(0.0f, -130.0f), 0.46f, false);
  }
  if (sound) sound->play(false);
}
