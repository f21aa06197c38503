/*
 * Moves a patrolling creature through one state per update: locked, waiting to return, beaten,
 * attacking, jumping or walking, tested in that order, and the first three return before contact
 * with the hero is looked at. After the movement, touch settles contact, decide may start an
 * attack or a jump, and chase may change the facing that the next update walks by. fall changes
 * velocity.y, and move clips the step against the level and sets onGround and groundY. y grows
 * downward, and size.x is negative while the creature faces left.
 */
#include "Objects/Enemies/WalkingEnemy.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <vector>

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Core/Map.h"
#include "Core/ProgressRecords.h"
#include "Graphics/FrameList.h"
#include "Misc/NumberText.h"
#include "Misc/Utilities.h"
#include "Objects/Enemies/EnemyParts.h"
#include "Objects/Enemies/EnemyProperties.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/Players/Player.h"

namespace {

const float BEATEN_TIME = 8.0f;
// How far ahead (tiles) the hero may stand for a jump.
const float JUMP_REACH = 4.0f;
// Squared distances between which the enemy chases the hero (3 to 16 tiles).
const float CHASE_NEAR = 9.0f;
const float CHASE_FAR = 256.0f;

// The sign of the limit does not matter, and a limit of 0 gives 0: -7 with a limit of 5 or -5
// becomes -5.
float clampSymmetric(float v, float limit) {
  limit = std::fabs(limit);
  return std::min(std::max(v, -limit), limit);
}

// "min,max": each a real number truncated to an integer, the count drawn
// in min to max - 1. One number is exactly that many; a range that is
// empty (max <= min) gives min. Below 1 nothing is paid.
int drawHitsToReward(const EnemyProperties& p) {
  if (!p.has("hitsToReward")) return 0;
  std::string text = p.text("hitsToReward");
  size_t comma = text.find(',');
  // Without a comma, substr(0, npos) is the whole text, so "4" gives 4. "3,6" gives 3, 4 or 5, and
  // "2.9" gives 2.
  int low = clampToInt(leadingReal(text.substr(0, comma)));
  int count = low;
  if (comma != std::string::npos) {
    int high = clampToInt(leadingReal(text.substr(comma + 1)));
    count = high > low ? randomInt(low, high) : low;
  }
  return std::max(0, count);
}

}  // namespace

WalkingEnemy::WalkingEnemy(const Vector2D& start, const PropertyMap& properties)
    : walkSequence(-1),
      deadSequence(-1),
      attackSequence(-1),
      jumpSequence(-1),
      onGround(false),
      groundY(start.y),
      facing(-1),
      beaten(false),
      beatenTimer(0.0f),
      attacking(false),
      attackCooldown(0.0f),
      jumping(false),
      jumpCooldown(0.0f),
      chaseTimer(0.0f),
      chasing(false),
      hitSound(nullptr),
      beatenSound(nullptr),
      keyRewardSound(nullptr),
      strikeParticles(nullptr),
      enabled(true),
      beatCount(0.0f),
      startPosition(start),
      usable(true) {
  kind = KIND_WALKING_ENEMY;
  EnemyProperties p(properties, "WalkingEnemy");
  // Every number is a leading integer.
  auto number = [&](const char* key, int fallback) {
    return static_cast<float>(p.integer(key, fallback));
  };
  Settings& s = settings;
  s.speed = number("speed", 0);
  s.fasterSpeed = number("fasterSpeed", 0);
  s.acc = number("acc", 0);
  s.fallSpeed = number("fallSpeed", 0);
  s.fallAcc = number("fallAcc", 0);
  s.attackDistance = number("attackDistance", 1);
  s.turnTime = number("turnTime", 2);
  s.attackingTime = number("attackingTime", 1);
  s.reverseOnCliff = p.flag("reverseOnCliff");
  s.fatalDeath = p.flag("fatalDeath");
  // Unlike the other flags this one is on when the level leaves it out.
  s.killByJump = !p.has("killByJump") || p.flag("killByJump");
  s.jumpInitialSpeed = number("jumpInitialSpeed", 0);
  resurrection.time = number("resurrectionTime", 30);
  resurrection.distance = number("resurrectDistance", 30);
  s.hitsToReward = drawHitsToReward(p);
  s.energyReward = number("energyReward", 1);
  s.scoreReward = number("scoreReward", 0);
  s.keyReward = propertyOr(properties, "keyReward", "_");
  s.enabledKey = propertyOr(properties, "enabledKey", "_");
  // "_" stands for no key, so such an enemy is awake from the start.
  enabled = s.enabledKey == "_";

  size = Vector2D(0.0f, 0.0f);
  facing = p.flag("faceRight") ? 1 : -1;
  if (!p.has("walkSequence") || p.text("walkSequence").empty()) {
    // Without its walk cycle the enemy has nothing to show: it is left out
    // and the level plays on without it.
    usable = false;
    EnemyParts::leaveOut(this, "WalkingEnemy", start, "has no walkSequence");
    // reset, which normally sets the position, is not reached on this path. The sounds and
    // particles stay null, which the destructor's deletes accept.
    position = start;
    return;
  }
  hitSound = EnemyParts::optionalSound(p, "hitSound");
  beatenSound = EnemyParts::optionalSound(p, "beatenSound");
  keyRewardSound = EnemyParts::optionalSound(p, "keyRewardSound");
  // Must come before reset, which plays the walk sequence loaded here.
  loadContent(properties);
  reset();
}

WalkingEnemy::~WalkingEnemy() {
  delete strikeParticles;
  delete hitSound;
  delete beatenSound;
  delete keyRewardSound;
}

void WalkingEnemy::loadContent(const PropertyMap& properties) {
  std::string strike = propertyOr(properties, "strikeParticleImage", "enemies/strike_particle.png");
  strikeParticles = new FrameList(strike, false);
  std::string walk = propertyOr(properties, "walkSequence", "");
  walkSequence = animation.addSequenceFromImage(walk, 12.0f, true);
  // A sheet that is not given leaves -1, which the other methods test: without a dead sequence the
  // enemy cannot be beaten, and without an attack sequence it does not attack. These sequences do
  // not loop, so the end of an attack shows as isPlaying turning false.
  auto optional = [&](const char* key, float rate) {
    std::string sheet = propertyOr(properties, key, "");
    return sheet.empty() ? -1 : animation.addSequenceFromImage(sheet, rate, false);
  };
  attackSequence = optional("attackSequence", 8.0f);
  jumpSequence = optional("jumpSequence", 12.0f);
  deadSequence = optional("deadSequence", 8.0f);
  image = animation.getCurrentImage();
  std::string furera = propertyOr(properties, "fureraSequence", "");
  if (!furera.empty()) {
    fureraAnimation.addSequenceFromImage(furera, 12.0f, true);
    fureraAnimation.play(0);
  }
}

// Puts the enemy back at its start, both at construction and after a resurrection. beatCount is
// left alone, so beatings from before the return still count towards the reward; facing is kept
// too. The zero size makes the next active update fit the sprite before moving.
void WalkingEnemy::reset() {
  if (usable) animation.play(walkSequence);
  position = startPosition;
  groundY = position.y;
  size = Vector2D(0.0f, 0.0f);
  beaten = false;
  beatenTimer = 0.0f;
  attacking = false;
  attackCooldown = 0.0f;
  jumping = false;
  jumpCooldown = 0.0f;
  chaseTimer = 0.0f;
  chasing = false;
  resurrection.clear();
}

void WalkingEnemy::fit(Environment* env) {
  image = animation.getCurrentImage();
  frame = animation.getCurrentFrame();
  fitToImage(env);
  // fitToImage has just written an unmirrored size, so the facing is applied once and does not
  // flip an already mirrored width.
  size.x *= static_cast<float>(facing);
}

void WalkingEnemy::fall(float dt) {
  // The cap holds in both directions, so it also limits a jump: with fallSpeed 10, a
  // jumpInitialSpeed of -15 is cut to -10 on the first step if gravity adds less than 5. With
  // fallSpeed 0 the vertical speed stays 0 and move does not report ground.
  velocity.y = clampSymmetric(velocity.y + settings.fallAcc * dt, settings.fallSpeed);
}

void WalkingEnemy::update(float dt, LevelContext* level) {
  if (!usable || !level || !level->getEnvironment() || !std::isfinite(dt) || dt < 0.0f) return;
  Environment* env = level->getEnvironment();

  if (!enabled) {
    visible = false;
    // The enemy only appears in this update; it starts to act in the next one.
    if (level->useKeys(settings.enabledKey)) {
      enabled = true;
      visible = true;
    }
    return;
  }
  if (resurrection.waiting) {
    // position is still the place where the enemy vanished, because reset moves it to the start
    // only once the wait is over.
    if (resurrection.update(dt, level->getActivePlayer(), position)) {
      reset();
      visible = true;
    }
    return;
  }

  if (fureraAnimation.getSequenceCount() > 0) fureraAnimation.update(dt);
  // move builds its box from the size before fit runs, so walking with a zero size would clip an
  // empty box.
  if (size.x == 0.0f) {
    // First frame after construction or a return: the size from the
    // frame, unmirrored; the steps below advance and fit once more.
    animation.update(dt);
    image = animation.getCurrentImage();
    frame = animation.getCurrentFrame();
    fitToImage(env);
  }

  if (beaten) {
    animation.update(dt);
    fit(env);
    beatenTimer -= dt;
    if (beatenTimer <= 0.0f) {
      if (!settings.fatalDeath) {
        beaten = false;
        attacking = false;
        velocity.x = 0.0f;
        animation.play(walkSequence);
      } else {
        visible = false;
        // If no resurrection starts, the enemy is switched off and beaten stays set.
        if (resurrection.start()) {
          beaten = false;
        } else {
          active = false;
        }
      }
    }
    // Gravity goes on while beaten, so an enemy struck in the air still drops to the ground, but
    // without sideways movement.
    fall(dt);
    velocity.x = 0.0f;
    move(dt, env);
    if (onGround) jumping = false;
    return;
  }

  // Neither fall nor move runs here, so the enemy holds its place, even in the air, and takes up
  // its old velocity when the animation ends.
  if (attacking) {
    animation.update(dt);
    fit(env);
    if (!animation.isPlaying()) {
      attacking = false;
      animation.play(walkSequence);
    }
  } else if (jumping) {
    // A jump has three times the walking acceleration and top speed: with speed 2 the limit is 6.
    velocity.x = clampSymmetric(velocity.x + 3.0f * settings.acc * static_cast<float>(facing) * dt,
                                3.0f * settings.speed);
    fall(dt);
    move(dt, env);
    if (onGround) {
      jumping = false;
      animation.play(walkSequence);
    }
    animation.update(dt);
    fit(env);
  } else {
    // When a chase ends, the lower limit takes effect at once and the speed drops without braking.
    float limit = chasing ? settings.fasterSpeed : settings.speed;
    velocity.x = clampSymmetric(velocity.x + settings.acc * static_cast<float>(facing) * dt, limit);
    fall(dt);
    move(dt, env);
    // In the air the walk cycle stands still, as only ground contact advances it.
    if (onGround) {
      jumping = false;
      if (std::fabs(velocity.x) <= 0.1f) {
        animation.setFrameIndex(0);  // standing
      } else {
        animation.update(dt);
      }
    }
    fit(env);
  }

  Player* hero = level->getActivePlayer();
  if (!hero || !hero->isActive()) return;
  Vector2D h = hero->getPosition();
  // Positive when the hero is on the side the enemy faces: at x 10 facing left, a hero at x 7
  // gives -1 * (7 - 10) = 3.
  float ahead = static_cast<float>(facing) * (h.x - position.x);
  float dy = h.y - position.y;
  // Comes before decide, so an enemy beaten by this contact starts no attack or jump in the same
  // update.
  if (objectsCollide(this, hero)) touch(hero, level);
  decide(hero, ahead, dy, dt);
  chase(hero, dt);
}

void WalkingEnemy::touch(Player* hero, LevelContext* level) {
  if (deadSequence < 0) {
    hitRule(hero);
    return;
  }
  Vector2D previous = hero->getPreviousPosition();
  // A stomp is judged by where the hero was before this step, since at contact he may already have
  // sunk into the sprite. A point 0.3 of his height below his position must have been above the
  // enemy's centre, and he must be moving down. For a hero 2 high and an enemy at y 10, a previous
  // y of 9.3 passes (9.9) and 9.5 fails (10.1).
  if (settings.killByJump && !hero->isHurt() && !hero->isClimbing() &&
      previous.y + 0.3f * hero->getSize().y < position.y &&
      previous.y < hero->getPosition().y - 0.01f) {
    beat(level);
    EnemyParts::bounce(hero);
    return;
  }
  Vector2D boxPosition;
  Vector2D boxSize;
  // The attack box must reach the enemy itself, and this is only tested while the two objects
  // touch. Returning after beat spares the hero a hit from the same contact.
  if (hero->getAttackBox(boxPosition, boxSize) && objectOverlapsRect(this, boxPosition, boxSize)) {
    beat(level);
    return;
  }
  hitRule(hero);
}

void WalkingEnemy::hitRule(Player* hero) {
  // An enemy that attacks or jumps is harmless in between.
  if ((attackSequence < 0 && jumpSequence < 0) || attacking || jumping) hero->hit(this);
}

// Called only after touch has checked deadSequence, so there is a sequence to play. attacking and
// jumping are not cleared here: update tests beaten first, and clears them on getting up and on
// landing.
void WalkingEnemy::beat(LevelContext* level) {
  beaten = true;
  beatenTimer = BEATEN_TIME;
  reward(level);
  animation.play(deadSequence);
  EnemyParts::playIfSet(beatenSound);
  EnemyParts::addBurst(level, position, 7, strikeParticles);
}

void WalkingEnemy::reward(LevelContext* level) {
  Player* hero = level->getActivePlayer();
  // A count of -1 marks rewards that have ended. With hitsToReward 3 and an energy reward, the
  // third beating pays and sets the count to 0, so the sixth pays next; with a key and no energy,
  // the third pays and later ones stop here.
  if (!hero || settings.hitsToReward == 0 || beatCount == -1.0f) return;
  beatCount += 1.0f;
  if (beatCount < static_cast<float>(settings.hitsToReward)) return;
  // A key alone is paid once and ends the rewards; an energy reward starts
  // the count over, the key's included.
  if (settings.keyReward != "_") {
    level->addKeys(settings.keyReward);
    EnemyParts::playIfSet(keyRewardSound);
    beatCount = -1.0f;
  }
  if (settings.energyReward != 0.0f) {
    hero->addEnergy(static_cast<int>(settings.energyReward));
    beatCount = 0.0f;
  }
  if (settings.scoreReward != 0.0f) level->addScore(static_cast<int>(settings.scoreReward));
}

void WalkingEnemy::decide(Player* hero, float ahead, float dy, float dt) {
  // An enemy with an attack sequence comes to the jump test only while an attack is running; one
  // without comes here each time.
  if (attackSequence < 0 || attacking || beaten) {
    if (settings.jumpInitialSpeed == 0.0f || jumping || beaten) return;
    // While jumping the method has already returned, so the cooldown set at take-off starts to run
    // only after landing.
    if (jumpCooldown > 0.0f) {
      jumpCooldown -= dt;
    } else if (ahead >= 0.0f && ahead <= JUMP_REACH && onGround && !hero->isHurt()) {
      animation.play(jumpSequence);
      // Upward speeds are negative, so the level has to give a negative number for a leap.
      velocity.y = settings.jumpInitialSpeed;
      jumping = true;
      jumpCooldown = settings.attackingTime;
      EnemyParts::playIfSet(hitSound);
    }
    return;
  }
  // Runs only between attacks, so attackingTime is the pause after an attack has ended, not the
  // length of the attack.
  if (attackCooldown > 0.0f) {
    attackCooldown -= dt;
  } else if (ahead >= 0.0f && ahead <= settings.attackDistance && std::fabs(dy) <= size.y) {
    attacking = true;
    animation.play(attackSequence);
    attackCooldown = settings.attackingTime;
    EnemyParts::playIfSet(hitSound);
  }
}

void WalkingEnemy::chase(Player* hero, float dt) {
  if (!onGround || hero->isHurt() || settings.fasterSpeed == 0.0f) {
    chasing = false;
    return;
  }
  // The direction is held for turnTime seconds before the hero's side is looked at again.
  if (chaseTimer > 0.0f) {
    chaseTimer -= dt;
    return;
  }
  Vector2D h = hero->getPosition();
  float d = position.distanceSquared(h);
  // Out of range, facing and chasing stay as they were, so a running enemy keeps its pace and
  // direction until it turns, leaves the ground or the hero is hurt.
  if (d < CHASE_NEAR || d > CHASE_FAR) return;
  facing = position.x > h.x ? -1 : 1;
  // Speed in the old direction is dropped, so the enemy sets off towards the hero without first
  // braking.
  if (velocity.x * static_cast<float>(facing) < 0.0f) velocity.x = 0.0f;
  chasing = true;
  chaseTimer = settings.turnTime;
}

void WalkingEnemy::turn() {
  velocity.x = 0.0f;
  facing = -facing;
  // Holds off the chase, so the enemy walks away for a while instead of facing the same wall or
  // edge again at once.
  chaseTimer = settings.turnTime;
  chasing = false;
}

bool WalkingEnemy::hasGroundAhead(Environment* env, const Vector2D& centre, const Vector2D& box,
                                  float movedY) const {
  // Looks one box width from the centre in the walking direction: centre 10.5, box width 1 and
  // facing right give column 11. The row comes from the sprite's lower edge: groundY 5 and height
  // 2 give row 6.
  int column = truncateToInt(centre.x + box.x * static_cast<float>(facing));
  int row = truncateToInt(groundY + size.y * 0.5f + movedY);
  // Beyond the map's edges there is no ground to walk on.
  Map* map = env->getMap();
  if (!map || !map->contains(column, row)) return false;
  // The whole flag value is compared, so a tile counts as ground only if it equals FLAG_SOLID
  // exactly.
  return env->getFlags(column, row) == FLAG_SOLID;
}

void WalkingEnemy::move(float dt, Environment* env) {
  Vector2D wanted = velocity * dt;
  Vector2D centre = position - size * anchor + size * 0.5f;
  // A sprite under a tile would give a box of negative size.
  Vector2D box(std::max(0.0f, std::fabs(size.x) - 1.0f), std::max(0.0f, std::fabs(size.y) - 1.0f));
  Vector2D result = env->clipMovement(centre, box, wanted);
  // Ground is a downward step that was cut short: 0.2 wanted and 0.05 granted means standing. The
  // next fall has to add some downward speed again, or the contact is lost.
  onGround = wanted.y > 0.0f && result.y != wanted.y;
  if (result.y != wanted.y) velocity.y = 0.0f;
  if (result.x != wanted.x) {
    turn();
  } else if (settings.reverseOnCliff && onGround && !hasGroundAhead(env, centre, box, result.y)) {
    turn();
    // Cancels the step that would carry the enemy over the edge; at a wall the part that was
    // granted is kept.
    result.x = 0.0f;
  }
  position += result;
  // Set after hasGroundAhead, which works from the previous ground height plus this step.
  if (onGround) groundY = position.y;
}

void WalkingEnemy::draw(LevelContext* level) {
  GameObject::draw(level);
  if (!level || !level->getEnvironment() || fureraAnimation.getSequenceCount() == 0) return;
  // The overlay shows only over the dead sequence, drawn after the sprite and placed at its upper
  // edge.
  if (deadSequence < 0 || animation.getCurrentSequenceIndex() != deadSequence) return;
  FrameList* overlay = fureraAnimation.getCurrentImage();
  if (!overlay) return;
  Environment* env = level->getEnvironment();
  Vector2D top = position - Vector2D(0.0f, size.y * 0.5f);
  overlay->drawFrame(env->worldToView(top), fureraAnimation.getCurrentFrame(), env->getZoom());
}

void WalkingEnemy::saveState(std::ostream& out) {
  using namespace EnemyRecord;
  writeFlag(out, active);
  writeFlag(out, visible);
  writeFlag(out, enabled);
  writeReal(out, position.x);
  writeReal(out, position.y);
  writeReal(out, startPosition.x);
  writeReal(out, startPosition.y);
  writeReal(out, velocity.x);
  writeReal(out, velocity.y);
  writeFlag(out, onGround);
  writeReal(out, groundY);
  writeInt32(out, facing);
  writeFlag(out, beaten);
  writeReal(out, beatenTimer);
  writeFlag(out, resurrection.waiting);
  writeReal(out, resurrection.timer);
  writeFlag(out, attacking);
  writeReal(out, attackCooldown);
  writeFlag(out, jumping);
  writeReal(out, jumpCooldown);
  writeFlag(out, chasing);
  animation.saveState(out);
  // Written only when the overlay exists, and loadState makes the same test, so both sides need
  // the same level properties to stay in step. chaseTimer and beatCount are not recorded.
  if (fureraAnimation.getSequenceCount() > 0) fureraAnimation.saveState(out);
}

void WalkingEnemy::loadState(std::istream& in) {
  using namespace EnemyRecord;
  active = readFlag(in);
  visible = readFlag(in);
  enabled = readFlag(in);
  // Places that are no number keep the level's; a facing that is neither
  // way would give the sprite no width.
  position.x = readReal(in, startPosition.x);
  position.y = readReal(in, startPosition.y);
  startPosition.x = readReal(in, startPosition.x);
  startPosition.y = readReal(in, startPosition.y);
  velocity.x = readReal(in, 0.0f);
  velocity.y = readReal(in, 0.0f);
  onGround = readFlag(in);
  // Falls back on the position read above, so position has to be read first.
  groundY = readReal(in, position.y);
  facing = readFacing(in, -1);
  beaten = readFlag(in);
  beatenTimer = readReal(in, 0.0f);
  resurrection.waiting = readFlag(in);
  resurrection.timer = readReal(in, 0.0f);
  attacking = readFlag(in);
  attackCooldown = readReal(in, 0.0f);
  jumping = readFlag(in);
  jumpCooldown = readReal(in, 0.0f);
  chasing = readFlag(in);
  readAnimation(in, animation, "WalkingEnemy");
  if (fureraAnimation.getSequenceCount() > 0) readAnimation(in, fureraAnimation, "WalkingEnemy");
  if (!usable) EnemyParts::keepOut(this);
}
