#pragma once

#include <iosfwd>

class Animation;

// The values of a level object's saved record: flags as one byte, floats
// written as 8-byte doubles, int32 as four bytes (ProgressRecords), the
// animation as its 24-byte block. A value whose read fails is 0, and so is
// every value after it, since a failed stream stays failed.
namespace SavedValues {

void writeFlag(std::ostream& out, bool value);
void writeFloat(std::ostream& out, float value);
bool readFlag(std::istream& in);
// The stored double as a float; 0 when the read fails, the fallback when
// the value is no finite float (so no NaN or infinity reaches the physics).
float readFloat(std::istream& in, float fallback);
// An int32 that must be +1 or -1; anything else reads as the fallback.
int readFacing(std::istream& in, int fallback);
// The animation's block. A block naming a sequence the animation does not
// have is read and ignored (the object shows what it showed), with a log
// line naming the owner.
void readAnimation(std::istream& in, Animation& animation, const char* owner);

}  // namespace SavedValues
