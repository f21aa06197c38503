#pragma once

#include <string>

#include "Misc/PropertyMap.h"
#include "Objects/GameObject.h"

class FrameList;
class Sound;

// An invisible controller over a breakable piece of wall or floor drawn in
// the level's tiles. The hero breaks it the way its "direction" says: a
// strong dash leftward ("left") or rightward ("right") into it, a fast jump
// up into it ("up"), or a strong charge on top of it ("down"). The break
// sweeps across the rectangle line by line away from the side that was hit:
// each swept line takes its tiles from the second tile layer, dust flies at
// the sweep front, and the flags give way to the second flags layer (for a
// floor line by line, else once the sweep is through). A broken wall gives
// the names of its "key" list to the key registry ("_" without one). Kind 5.
class FakeWall : public GameObject {
 public:
  enum Direction { None = -1, Left = 0, Right = 1, Up = 2, Down = 3 };

  FakeWall(const Vector2D& centre, const Vector2D& size, const PropertyMap& properties);
  ~FakeWall() override;

  void update(float dt, LevelContext* level) override;
  // Two values: the time since the break started (double, -1 while whole)
  // and the broken flag (byte).
  int32_t savedValueCount() override { return 2; }
  void saveState(std::ostream& out) override;
  // A wall restored mid-break sweeps on; a broken one shows its broken
  // cells again in its next update.
  void loadState(std::istream& in) override;

  int getDirection() const { return breakDirection; }
  float getBreakTime() const { return breakTime; }
  bool isBroken() const { return broken; }

 private:
  bool startsBreaking(LevelContext* level) const;
  void sweep(float dt, LevelContext* level);
  void showBroken(LevelContext* level);

  float sweepSpeed;      // lines a second, sideways and up
  float downSweepSpeed;  // lines a second, down
  int breakDirection;
  float breakTime;  // seconds since the break started; negative while whole
  bool broken;
  Sound* sound;               // owned; null without "sound"
  FrameList* particleImage;   // owned
  std::string key;
};
