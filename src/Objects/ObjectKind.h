#pragma once

#include <cstdint>

// The kind code every level object carries (GameObject::getKind). The level
// and the objects compare kinds to treat classes alike without knowing them;
// the codes are part of the game's design and never change (2, 3 and 9
// belong to no class).
enum ObjectKind : int32_t {
  // The base's default: decor, particle effects, guided-tour stops, drops.
  KIND_PLAIN = 0,
  KIND_HERO = 1,
  KIND_SCORE = 4,
  KIND_FAKE_WALL = 5,
  KIND_JUMP_DEVICE = 6,
  KIND_ENEMY = 7,
  KIND_WALKING_ENEMY = 8,
  KIND_KEY = 10,
  KIND_TIP = 11,
  KIND_TREASURE = 12,
  KIND_DOOR = 13,
  KIND_GUARD = 14,
  KIND_FRIEND = 15,
  KIND_WATERFALL = 16,
  KIND_CREEK = 17,
  KIND_DROPLET_SOURCE = 18,
  KIND_ARROW = 19,
  KIND_ARROW_THROWER = 20,
  KIND_ARROW_MAN = 21,
  KIND_BOUNCING_OBJECT = 22,
  KIND_BOUNCING_OBJECT_SOURCE = 23,
  KIND_FALLING_BLOCK = 24,
  KIND_FIRE = 25,
  KIND_FLYING_ENEMY = 26,
  KIND_GROUND_ARROW = 27,
  KIND_JUMPING_ENEMY = 28,
  KIND_SPIDER = 29,
  KIND_STATIONARY_ENEMY = 30,
  KIND_ONE_UP = 31,
  KIND_SWITCH = 32,
  KIND_GATE = 33,
  KIND_MAGIC_CHECK = 34,
  KIND_REGION_CHECK = 35,
  KIND_TILES_REGION_CHECK = 36,
  KIND_SMASHABLE_OBJECT = 37,
  KIND_SOUND_SOURCE = 38,
};

// The kinds the level updates even far from the camera: water, creeks,
// arrows in flight, bouncing objects, switches and gates.
inline bool kindAlwaysUpdated(int32_t kind) {
  return kind == KIND_WATERFALL || kind == KIND_CREEK || kind == KIND_ARROW ||
         kind == KIND_BOUNCING_OBJECT || kind == KIND_SWITCH || kind == KIND_GATE;
}

// The kinds the level draws even far from the camera: the water strips.
inline bool kindAlwaysDrawn(int32_t kind) { return kind == KIND_WATERFALL || kind == KIND_CREEK; }
