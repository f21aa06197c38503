#pragma once

#include <iosfwd>
#include <string>

#include "Core/Animation.h"
#include "Misc/PropertyMap.h"
#include "Objects/Enemies/EnemyParts.h"
#include "Objects/Enemy.h"

class Environment;
class Player;
class Sound;

// A ground creature (kind 8, "walkingEnemy") that patrols left and right
// under its own gravity, turns at walls and, with "reverseOnCliff", at the
// edge of solid ground, speeds up to chase the hero ("fasterSpeed"), and
// attacks or jumps when the hero stands in front of it. It hurts the hero on
// contact (only while attacking or jumping when it has such sequences) and
// is beaten by a jump onto its head or by the hero's attack box. A beating
// lasts 8 seconds; then it gets up, or with "fatalDeath" it vanishes and
// comes back at its start point after "resurrectionTime", once the hero is
// away. Every "hitsToReward" beatings pay a reward: keys, energy, score. With
// "enabledKey" it sleeps, invisible, until the level holds those keys.
//
// Its numbers are read as leading integers ("2.5" is 2). The sprite sheets
// face right and are anchored at their centre, so the sprite's bottom edge
// stands on the ground.
class WalkingEnemy : public Enemy {
 public:
  WalkingEnemy(const Vector2D& startPosition, const PropertyMap& properties);
  ~WalkingEnemy() override;

  void update(float dt, LevelContext* level) override;
  void draw(LevelContext* level) override;
  int32_t savedValueCount() override { return 23; }
  void saveState(std::ostream& out) override;
  void loadState(std::istream& in) override;

  // The level's numbers, as read.
  struct Settings {
    float speed = 0.0f;
    float fasterSpeed = 0.0f;
    float acc = 0.0f;
    float fallSpeed = 0.0f;
    float fallAcc = 0.0f;
    float attackDistance = 1.0f;
    bool reverseOnCliff = false;
    bool fatalDeath = false;
    bool killByJump = true;
    float jumpInitialSpeed = 0.0f;
    int hitsToReward = 0;  // drawn once at construction; 0 pays nothing
    float energyReward = 1.0f;
    float scoreReward = 0.0f;
    std::string keyReward = "_";
    float turnTime = 2.0f;
    float attackingTime = 1.0f;
    std::string enabledKey = "_";
  };

  const Settings& getSettings() const { return settings; }
  const Animation& getAnimation() const { return animation; }
  const Animation& getFureraAnimation() const { return fureraAnimation; }
  int getWalkSequence() const { return walkSequence; }
  int getDeadSequence() const { return deadSequence; }
  int getAttackSequence() const { return attackSequence; }
  int getJumpSequence() const { return jumpSequence; }
  Vector2D getVelocity() const { return velocity; }
  Vector2D getStartPosition() const { return startPosition; }
  int getFacing() const { return facing; }
  bool isOnGround() const { return onGround; }
  bool isEnabled() const { return enabled; }
  bool isBeaten() const { return beaten; }
  float getBeatenTimer() const { return beatenTimer; }
  bool isWaitingToResurrect() const { return resurrection.waiting; }
  bool isAttacking() const { return attacking; }
  bool isJumping() const { return jumping; }
  bool isChasing() const { return chasing; }
  float getBeatCount() const { return beatCount; }
  // False when the level gave no walk sequence: the enemy is left out.
  bool isUsable() const { return usable; }

 private:
  void loadContent(const PropertyMap& properties);
  void reset();
  // The sprite of the current frame, its size mirrored by the facing.
  void fit(Environment* env);
  void fall(float dt);
  void move(float dt, Environment* env);
  void turn();
  bool hasGroundAhead(Environment* env, const Vector2D& centre, const Vector2D& box,
                      float movedY) const;
  void touch(Player* hero, LevelContext* level);
  void hitRule(Player* hero);
  void beat(LevelContext* level);
  void reward(LevelContext* level);
  void decide(Player* hero, float ahead, float dy, float dt);
  void chase(Player* hero, float dt);

  Animation animation;
  Animation fureraAnimation;
  Settings settings;
  int walkSequence;
  int deadSequence;
  int attackSequence;
  int jumpSequence;
  Vector2D velocity;
  bool onGround;
  float groundY;
  int32_t facing;
  bool beaten;
  float beatenTimer;
  ResurrectionWait resurrection;
  bool attacking;
  float attackCooldown;
  bool jumping;
  float jumpCooldown;
  float chaseTimer;
  bool chasing;
  Sound* hitSound;
  Sound* beatenSound;
  Sound* keyRewardSound;
  FrameList* strikeParticles;
  bool enabled;
  float beatCount;
  Vector2D startPosition;
  bool usable;
};
