#pragma once

#include <iosfwd>

class Animation;

// The values of an enemy's saved record in the level state stream: flags as
// one byte, floats as 8-byte doubles. A value whose read fails is 0; a
// stored number that a float cannot hold (NaN, infinity) gives the
// fallback, so that a damaged file never reaches the physics.
namespace EnemyRecord {

void writeFlag(std::ostream& out, bool value);
void writeReal(std::ostream& out, float value);
bool readFlag(std::istream& in);
float readReal(std::istream& in, float fallback);
// An int32 facing: +1 or -1; anything else (a facing of 0 would give the
// sprite no width) reads as the fallback.
int readFacing(std::istream& in, int fallback);
// The animation's block. One naming a sequence the animation does not have
// is read and ignored (the enemy shows what it showed), with a log line
// naming the owner.
void readAnimation(std::istream& in, Animation& animation, const char* owner);

// The record of the emitters (arrow thrower, arrow man, bouncing-object
// source): active, visible and one timer. The timer comes back as read (a
// failed read gives 0); a value that is no number gives the fallback.
void writeEmitter(std::ostream& out, bool active, bool visible, float timer);
void readEmitter(std::istream& in, bool& active, bool& visible, float& timer, float fallback);

}  // namespace EnemyRecord
