#pragma once

#include <cstdint>
#include <iosfwd>

#include "Objects/GameObject.h"

class Animation;
class Environment;
class Sound;

// The base of the two heroes (kind 1): what they share of their state, the
// interface through which the level, the world objects and the enemies reach
// a hero, the pushed velocity that fades out (the impulse), the movement
// against the level's tile flags, damage, energy and respawn, and the choice
// of the animation sequence.
//
// Player.cpp holds construction, accessors, the impulse and the frame of an
// update; PlayerMovement.cpp the movement and tile collision; PlayerDamage.cpp
// hits, tile damage, blinking and losing a life; PlayerAnimation.cpp the
// sequences and the sprite; PlayerState.cpp the saved record.
//
// Units: tiles, tiles per second, seconds; y grows downward. Timers that are
// not running hold -1. A hero reaches its level through the context handed to
// its update, and before its first update through the running level of Game.
class Player : public GameObject {
 public:
  ~Player() override;

  // One frame of the hero's life. The steps each hero adds are its actions
  // (updateActions) and its camera effects (updateCamera).
  void update(float dt, LevelContext* level) override;

  void setCheckPoint(const Vector2D& point) { checkPoint = point; }
  Vector2D getCheckPoint() const { return checkPoint; }
  Vector2D getPreviousPosition() const { return previousPosition; }
  int getFacing() const { return facing; }
  Vector2D getVelocity() const { return velocity; }
  void setVelocity(const Vector2D& v) { velocity = v; }
  Vector2D getCollisionSize() const { return collisionSize; }
  Vector2D getCollisionAnchor() const { return collisionAnchor; }
  bool isSwitchedOut() const { return switchedOut; }
  void setSwitchedOut(bool value) { switchedOut = value; }
  bool isOnGround() const { return onGround; }
  int getSlideDirection() const { return slideDirection; }
  // Adds to the energy, then lowers it to the running level's energy limit.
  // Energy never goes below 0.
  void addEnergy(int amount);

  // Sets the velocity and starts an extra acceleration of impulse that fades
  // linearly to 0 over duration seconds; with lockInput the hero ignores
  // its buttons meanwhile.
  void startImpulse(const Vector2D& startVelocity, const Vector2D& impulseAcceleration,
                    float duration, bool lockInput);
  // Ends the running impulse (the input lock stays as it is).
  void stopImpulse() { impulseTimeLeft = 0.0f; }
  void updateImpulse(float dt);
  float getImpulseTimeLeft() const { return impulseTimeLeft; }
  float getImpulseDuration() const { return impulseDuration; }
  Vector2D getImpulse() const { return impulse; }
  bool isInputLocked() const { return impulseLocksInput; }

  // Stunned after a hit: input ignored, hurt pose.
  virtual bool isHurt() const { return timeSinceHit < hurtTime; }
  // Further hits are ignored.
  virtual bool isInvulnerable() const { return timeSinceHit < invulnerableTime; }
  // Boxes are a centre and a size in tiles; the x size is negative while the
  // hero faces left. False with both (0, 0) outside the striking window.
  virtual bool getAttackBox(Vector2D& boxPosition, Vector2D& boxSize) const;
  virtual bool getMagicBox(Vector2D& boxPosition, Vector2D& boxSize) const;
  virtual bool getDashLevel(float& level) const;
  virtual bool getChargeLevel(float& level) const;
  virtual bool isClimbing() const { return climbing; }
  virtual bool canSmash() const = 0;
  // An enemy's contact: knocked back away from the source, one energy less,
  // stunned and invulnerable. Nothing while invisible or invulnerable.
  virtual void hit(GameObject* source);
  // Tile damage: fatal empties the energy even through invulnerability.
  virtual void hurt(bool fatal);
  virtual bool isFighter() const { return false; }
  virtual bool isMagician() const { return false; }
  // Ends every action: timers, charge, climbing, stun and the impulse.
  virtual void resetActions() = 0;
  // Back at the check point with full energy, standing.
  virtual void respawn() = 0;

  // The shared movement rules.
  void applyGravity(float dt);
  void applyFriction(float dt);
  void moveAndCollide(float dt, LevelContext* level);
  Vector2D landOnPartner(const Vector2D& moved, LevelContext* level) const;

  float getTimeSinceHit() const { return timeSinceHit; }
  float getJumpTimer() const { return jumpTimer; }
  float getAttackTimer() const { return attackTimer; }
  float getIdleTimer() const { return idleTimer; }
  void setIdleTimer(float seconds) { idleTimer = seconds; }
  Animation* getAnimation() const { return animation; }

  // The hero's energy (hit points); the level copies it to and from the
  // progress model.
  int32_t energy;
  // The magician's jump-hold acceleration (tiles/s², negative is up).
  float peakJumpAcceleration;

 protected:
  // The animation sequences of a hero, by role. flourish is the idle
  // flourish; sword the attack.
  struct Sequences {
    int standing = 0;
    int flourish = 0;
    int walk = 0;
    int jumpUp = 0;
    int jumpFall = 0;
    int stopping = 0;
    int sword = 0;
    int statue = 0;
    int hurtGround = 0;
    int hurtAir = 0;
    int climb = 0;
  };
  // One row of a hero's sequence table: a region of the hero atlas with
  // either a frame range (last -1 = to the region's last frame) or a list.
  struct SequenceSpec {
    const char* region;
    int first;
    int last;
    const int* frames;
    int frameCount;
    float rate;
    bool loop;
  };
  static const char* const ATLAS;

  explicit Player(const Vector2D& startPosition);
  // The end of a hero's construction, once its tuning and sequences are set:
  // a new animation, the hero's content (which shows the standing frames),
  // the check point at the start and a respawn there.
  void buildAt(const Vector2D& startPosition);

  // Steps of a hero's own: the actions of a frame between the impulse and
  // the move (the buttons, ladder, walk and jump), and the camera effects
  // after the energy report.
  virtual void updateActions(float dt, LevelContext* level, bool ignored) = 0;
  virtual void updateCamera(float dt, Environment* env) = 0;
  // The hero's own pose before the shared climbing, air, slide and standing
  // rules (the fighter's dash, the magician's drill); false when none applies.
  virtual bool chooseActionSequence(int& sequence) = 0;
  // The hero's sequences, particle pictures and sounds.
  virtual void loadContent() = 0;

  // The running level: the one of the last update, else Game's; null when
  // no level runs.
  LevelContext* runningLevel() const;
  int runningEnergyLimit() const;
  // A uniform value in [0, 1] from the C library's generator.
  static double uniformRandom();

  // Locomotion steps, in the order a frame runs them.
  int verticalInput() const;
  int horizontalInput() const;
  void ladderStep(int& dy);
  void climbMove(float dt, int dy);
  void slideStep(float dt);
  void walkStep(float dt, int dx);
  void jumpStep(float dt, bool ignored, bool mayStart, float holdAcceleration,
                LevelContext* level);
  void addDust(LevelContext* level);

  // The B button's charge, alike for both heroes: past the tap time the
  // camera zooms in with it (up to 1.8), shakes with it, and the looping
  // charge sound swells with it.
  void zoomForCharge(Environment* env, float charge) const;
  Vector2D shakeOffset(float charge) const;
  void swellChargeSound(float charge);

  // Damage steps.
  void emitStrikeBurst(LevelContext* level);
  bool ignoresInput() const;
  void advanceHitTime(float dt, LevelContext* level);
  void reportEnergy(LevelContext* level);
  void applyTileDamage(Environment* env);
  // What every respawn does; the heroes add their own actions.
  void respawnShared();
  void resetSharedActions();

  // Content and sprite.
  void loadSequences(const SequenceSpec* table, int count);
  void loadSharedContent();
  void setUpCollisionBox(Environment* env);
  void updateAnimation(float dt, LevelContext* level);
  void refreshSprite(Environment* env);
  float newIdleTime() const { return static_cast<float>(10.0 + 10.0 * uniformRandom()); }

  // The saved record's values 1 to 23 that both heroes write alike: the
  // flags, check point, position, velocity, facing, ground and slide, the
  // impulse, energy, the animation, then the idle, jump and attack timers
  // and the time since the last hit.
  void saveSharedState(std::ostream& out) const;
  void loadSharedState(std::istream& in);
  static void writeFlag(std::ostream& out, bool value);
  static void writeFloat(std::ostream& out, float value);
  static bool readFlag(std::istream& in);
  // The stored double as a float; 0 when the read fails, the fallback when
  // the value is no finite float.
  static float readFloat(std::istream& in, float fallback);
  // Puts loaded values that no play can reach back into range.
  void checkLoadedState();

  Vector2D checkPoint;
  Vector2D previousPosition;
  Vector2D collisionSize;
  Vector2D collisionAnchor;
  Vector2D velocity;
  int32_t facing;
  Animation* animation;
  bool onGround;
  int32_t slideDirection;
  bool switchedOut;
  bool impulseLocksInput;
  float impulseTimeLeft;
  float impulseDuration;
  Vector2D impulse;
  float timeSinceHit;
  Sound* hurtSound;
  Sound* dashSound;
  Sound* swordSound;
  FrameList* strikeParticleImage;
  FrameList* dustParticleImage;
  float invulnerableTime;

  // Tuning; both heroes' values unless a hero sets its own.
  float acceleration;
  float maxSpeed;
  float jumpHoldTime;
  float minJumpHoldTime;
  float jumpSpeed;
  float tapTime;
  float maxCharge;
  float attackTime;
  float hurtTime;

  // State both heroes keep.
  float idleTimer;
  float jumpTimer;
  float attackTimer;
  bool climbing;
  Sequences sequences;

 private:
  LevelContext* level;  // of the last update; not owned
};
