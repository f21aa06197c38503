#pragma once

#include <string>

#include "Misc/Vector2D.h"

class EnemyProperties;
class FrameList;
class GameObject;
class LevelContext;
class Player;
class Sound;

// Pieces that several enemy kinds share.
namespace EnemyParts {

// A sound of the property's value when the key is present, else null
// (silence). The caller owns it.
Sound* optionalSound(const EnemyProperties& properties, const std::string& key);
void playIfSet(Sound* sound);
// A burst of particles of a preset at a point, handed to the level; the
// frame list stays the caller's.
void addBurst(LevelContext* level, const Vector2D& at, int preset, FrameList* image);
// A hero that jumped onto an enemy bounces up.
void bounce(Player* hero);
// An enemy whose level object lacks what it needs (its pictures) is left
// out of the level, inactive and invisible, with a line that says why:
// "KIND at (x, y) LACKING; it is left out of the level". keepOut only hides
// it again (after its record was read).
void leaveOut(GameObject* enemy, const char* kind, const Vector2D& at, const char* lacking);
void keepOut(GameObject* enemy);

}  // namespace EnemyParts

// The wait of a beaten enemy before it comes back at its start point: it
// comes back only when the time is over and the hero stands farther than
// the distance from where the enemy vanished on some axis; with the hero
// near, it waits another period. A time of 0 means never.
struct ResurrectionWait {
  float time = 0.0f;
  float distance = 0.0f;
  bool waiting = false;
  float timer = 0.0f;

  // Starts waiting; false (and no wait) when the enemy never comes back.
  bool start();
  // One frame of the wait at the point where the enemy vanished: true when
  // it comes back now (the wait is then over). Without a hero the test
  // waits for the next frame.
  bool update(float dt, const Player* hero, const Vector2D& where);
  void clear() {
    waiting = false;
    timer = 0.0f;
  }
};
