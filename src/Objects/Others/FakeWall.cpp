/*
 * Turns a stretch of wall or floor in the tile layers into its broken look once the hero hits it
 * the right way. Progress lives in breakTime and broken, and each update takes one of three paths
 * from them: test for a hit, advance the sweep, or show the result one last time and go inactive.
 * The swept lines are worked out anew from breakTime in each update, so the two saved values are
 * enough to resume a break.
 */
#include "Objects/Others/FakeWall.h"

#include <cmath>

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Misc/Utilities.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Objects/Players/Player.h"
#include "Objects/TileRect.h"

namespace {

int directionOf(const std::string& text) {
  if (text == "left") return FakeWall::Left;
  if (text == "right") return FakeWall::Right;
  if (text == "up") return FakeWall::Up;
  if (text == "down") return FakeWall::Down;
  return FakeWall::None;
}

}  // namespace

FakeWall::FakeWall(const Vector2D& centre, const Vector2D& wallSize, const PropertyMap& properties)
    : sweepSpeed(25.0f),
      downSweepSpeed(10.0f),
      breakDirection(directionOf(propertyOr(properties, "direction", ""))),
      breakTime(-1.0f),
      broken(false),
      sound(optionalSound(properties, "sound")),
      particleImage(new FrameList(propertyOr(properties, "particleImage", "objects/sand_cloud.png"), false)),
      key(propertyOr(properties, "key", "_")) {
  kind = KIND_FAKE_WALL;
  position = centre;
  size = wallSize;
}

FakeWall::~FakeWall() {
  delete particleImage;
  delete sound;
}

void FakeWall::update(float dt, LevelContext* level) {
  if (breakTime < 0.0f) {
    if (!startsBreaking(level)) return;
    // The keys go if they are there; the wall breaks either way.
    level->useKeys(key);
    // Zero is no longer negative, so the next update sweeps instead of testing for a hit again.
    breakTime = 0.0f;
    if (sound && !sound->isPlaying()) sound->play(false);
  } else if (!broken) {
    sweep(dt, level);
  } else {
    showBroken(level);
  }
}

bool FakeWall::startsBreaking(LevelContext* level) const {
  Player* hero = level->getActivePlayer();
  if (!hero || !objectsCollide(this, hero)) return false;
  float charge = 0.0f;
  float dx = std::fabs(position.x - hero->getPosition().x);
  // The dash and charge calls stand before the comparisons because they fill in charge, and &&
  // keeps that order. y grows downward, so a jump up is a velocity below -20.
  switch (breakDirection) {
    case Left:
      return hero->getFacing() == -1 && hero->getDashLevel(charge) && charge >= 0.85f;
    case Right:
      return hero->getFacing() == 1 && hero->getDashLevel(charge) && charge >= 0.85f;
    case Up:
      return hero->getVelocity().y < -20.0f && dx < 1.0f;
    case Down:
      return hero->getChargeLevel(charge) && charge >= 0.8f && dx < 1.5f;
    default:
      return false;
  }
}

void FakeWall::sweep(float dt, LevelContext* level) {
  breakTime += dt;
  Environment* env = level->getEnvironment();
  TileRect all = TileRect::around(position, size);
  bool sideways = breakDirection == Left || breakDirection == Right;
  int length = sideways ? all.width : all.height;
  float speed = breakDirection == Down ? downSweepSpeed : sweepSpeed;
  // At 25 lines a second, 0.1 seconds give 2.5, cut to 2 lines. A wall 3 lines long is through
  // when n reaches 4, after about 0.16 seconds; n is then held to 3 to stay inside the rectangle.
  int n = truncateToInt(breakTime * speed);
  if (n > length) {
    broken = true;
    n = length;
    // Given as the sweep ends, so a wall saved broken has given them
    // already and its final update after a load adds nothing twice.
    level->addKeys(key);
  }
  // A break to the left starts at the right edge and steps back: centre 10 and width 4 give column
  // 11 first, then 10, 9 and 8.
  int first = 0;
  int step = 1;
  switch (breakDirection) {
    case Left: first = truncateToInt(position.x + size.x / 2.0f - 1.0f); step = -1; break;
    case Right: first = all.left; break;
    case Up: first = truncateToInt(position.y + size.y / 2.0f - 1.0f); step = -1; break;
    default: first = all.top; break;
  }
  int lowest = sideways ? all.top : all.left;
  int across = sideways ? all.height : all.width;

  // One dust burst a frame at the front of the sweep.
  float along = static_cast<float>(first + step * n);
  float cross = randomFloat(static_cast<float>(lowest), static_cast<float>(lowest + across - 1));
  Vector2D front = sideways ? Vector2D(along, cross) : Vector2D(cross, along);
  dropBurst(level, front, 0, particleImage);

  bool flagsToo = breakDirection == Down || n == length;
  // Starting again from the first line lets a wall loaded in mid-break catch up on the fresh map.
  for (int i = 0; i < n; ++i) {
    int line = first + step * i;
    TileRect cells = sideways ? TileRect(all.top, line, 1, all.height) : TileRect(line, all.left, all.width, 1);
    cells.copyTiles2(env);
    if (flagsToo) cells.copyFlags2(env);
  }
}

// Copying the whole rectangle also serves a wall loaded as broken, whose cells on the map may be
// whole again.
void FakeWall::showBroken(LevelContext* level) {
  TileRect all = TileRect::around(position, size);
  all.copyTiles2(level->getEnvironment());
  all.copyFlags2(level->getEnvironment());
  active = false;
}

void FakeWall::saveState(std::ostream& out) {
  EnemyRecord::writeReal(out, breakTime);
  EnemyRecord::writeFlag(out, broken);
}

void FakeWall::loadState(std::istream& in) {
  breakTime = EnemyRecord::readReal(in, -1.0f);  // no number: whole
  broken = EnemyRecord::readFlag(in);
  active = true;
}
