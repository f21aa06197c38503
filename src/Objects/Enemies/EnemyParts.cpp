/*
 * Gives enemies shared helpers for sounds, particle bursts, the hero's bounce and leaving an enemy
 * out, plus the countdown that brings a beaten one back. For that wait, start arms the timer and
 * update is then called once per frame until it returns true.
 */
#include "Objects/Enemies/EnemyParts.h"

#include <cmath>

#include "Audio/Sound.h"
#include "Core/LevelContext.h"
#include "Misc/Log.h"
#include "Objects/Enemies/EnemyProperties.h"
#include "Objects/Others/ParticlesEffect.h"
#include "Objects/Players/Player.h"

namespace EnemyParts {

Sound* optionalSound(const EnemyProperties& properties, const std::string& key) {
  return properties.has(key) ? new Sound(properties.text(key)) : nullptr;
}

void playIfSet(Sound* sound) {
  if (sound) sound->play(false);
}

void addBurst(LevelContext* level, const Vector2D& at, int preset, FrameList* image) {
  if (!level || !image) return;
  level->addObject(new ParticlesEffect(at, preset, image, 0));
}

// Up is negative y, hence the -20.
void bounce(Player* hero) {
  hero->startImpulse(Vector2D(0.0f, -20.0f), Vector2D(0.0f, -20.0f), 0.4f, false);
}

void leaveOut(GameObject* enemy, const char* kind, const Vector2D& at, const char* lacking) {
  Log::game("%s at (%g, %g) %s; it is left out of the level", kind, static_cast<double>(at.x),
            static_cast<double>(at.y), lacking);
  keepOut(enemy);
}

void keepOut(GameObject* enemy) {
  enemy->setActive(false);
  enemy->setVisible(false);
}

}  // namespace EnemyParts

bool ResurrectionWait::start() {
  if (time == 0.0f) return false;
  waiting = true;
  timer = time;
  return true;
}

// Does not look at waiting, so the caller must. Both axes have to be within the distance to delay
// the return: with a distance of 30, a hero 10 across and 40 down is far enough.
bool ResurrectionWait::update(float dt, const Player* hero, const Vector2D& where) {
  timer -= dt;
  if (timer > 0.0f || !hero) return false;
  Vector2D h = hero->getPosition();
  if (std::fabs(h.x - where.x) <= distance && std::fabs(h.y - where.y) <= distance) {
    timer = time;
    return false;
  }
  clear();
  return true;
}
