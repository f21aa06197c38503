#pragma once

#include <string>

#include "Misc/PropertyMap.h"
#include "Misc/Vector2D.h"

class FrameList;
class GameObject;
class LevelContext;
class Player;
class Sound;

// What many level objects do alike: read an optional sound or a pair of
// numbers from their properties, find the hero's collision box, drop a
// particle burst into the level. (Their saved values are written with the
// helpers of Objects/Enemies/EnemyRecord.h.)

// A new sound of the property's name (the caller owns it), or null when the
// object has no such property.
Sound* optionalSound(const PropertyMap& properties, const std::string& key);

// A new frame list of the property's picture (the caller owns it), or null
// when the object has no such property.
FrameList* optionalImage(const PropertyMap& properties, const std::string& key, bool keepAlphaMask);

// "x,y" read as two decimal numbers the way the C library reads them; a
// number that is missing (no comma) or no finite number is the fallback's.
Vector2D parseNumberPair(const std::string& text, const Vector2D& fallback);

// The centre of the hero's collision box, in tiles; its size is
// Player::getCollisionSize.
Vector2D collisionCentre(const Player* hero);

// Whether the collision box of the level's hero under control overlaps the
// (visible) object; false while no hero is under control.
bool touchedByHero(const GameObject* object, LevelContext* level);

// What a key or a treasure waiting for other keys does in an update: hidden
// while it waits, enabled and shown once the level can use those keys up.
// True when it was enabled already, so that it acts in this update.
bool waitForKeys(LevelContext* level, const std::string& keys, bool& enabled, bool& visible);

// A burst of the preset with frame 0 of the picture at the position, handed
// to the level; nothing without a picture.
void dropBurst(LevelContext* level, const Vector2D& position, int preset, FrameList* image);
