/*
 * Moves a gate's lower edge between the bottom and top of its slot and keeps the slot's solid
 * cells in step. Each update first picks the direction from the key registry, then moves and
 * clamps the edge, and rewrites the flags only while moving; Open and Closed leave both alone. New
 * and restored gates are therefore put in a moving state, so that their next update writes the
 * flags.
 */
#include "Objects/Others/Gate.h"

#include <algorithm>
#include <cmath>

#include "Audio/Sound.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Core/ProgressRecords.h"
#include "Graphics/FrameList.h"
#include "Misc/Utilities.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Objects/TileRect.h"

Gate::Gate(const Vector2D& centre, const Vector2D& rectSize, const PropertyMap& properties)
    : gateState(Closing),
      key(propertyOr(properties, "key", "_")),
      openSpeed(optionalNumber(properties, "openSpeed", 3.0f)),
      closeSpeed(optionalNumber(properties, "closeSpeed", 3.0f)),
      openSound(optionalSound(properties, "openSound")),
      closedSound(optionalSound(properties, "closedSound")),
      openingSound(optionalSound(properties, "openingSound")),
      closingSound(optionalSound(properties, "closingSound")) {
  kind = KIND_GATE;
  TileRect rect = TileRect::around(centre, rectSize);
  slotTop = rect.top;
  // A rectangle 3 wide at column 10 gives column 11 alone, one 2 wide gives column 10, and other
  // widths keep all their columns.
  slotLeft = rect.left + (rect.width == 3 ? 1 : 0);
  slotWidth = rect.width == 2 || rect.width == 3 ? 1 : rect.width;
  slotHeight = rect.height;
  image = new FrameList(propertyOr(properties, "image", ""), false);
  // Closed, and closing: the first update settles the slot's flags.
  position = Vector2D(centre.x, slotBottom());
}

Gate::~Gate() {
  delete image;
  delete openSound;
  delete closedSound;
  delete openingSound;
  delete closingSound;
}

void Gate::update(float dt, LevelContext* level) {
  fitToImage(level->getEnvironment());
  bool held = level->hasKeys(key);
  // Keys gained or lost halfway turn the gate round from where it is. The test repeats in each
  // update of a move, and isPlaying keeps the loop from being started again.
  if (held && gateState != Open) {
    gateState = Opening;
    if (openingSound && !openingSound->isPlaying()) openingSound->play(true);
    if (closingSound) closingSound->stop();
  } else if (!held && gateState != Closed) {
    gateState = Closing;
    if (closingSound && !closingSound->isPlaying()) closingSound->play(true);
    if (openingSound) openingSound->stop();
  }
  if (gateState == Closing) {
    position.y += dt * closeSpeed;
    if (position.y >= slotBottom()) {
      position.y = slotBottom();
      gateState = Closed;
      if (closingSound) closingSound->stop();
      if (closedSound) closedSound->play(false);
    }
    setSlotFlags(level);
  } else if (gateState == Opening) {
    position.y -= dt * openSpeed;
    if (position.y <= static_cast<float>(slotTop)) {
      position.y = static_cast<float>(slotTop);
      gateState = Open;
      if (openingSound) openingSound->stop();
      if (openSound) openSound->play(false);
    }
    setSlotFlags(level);
  }
}

void Gate::setSlotFlags(LevelContext* level) {
  // The rows above the sprite's lower edge are solid, those below it free.
  Environment* env = level->getEnvironment();
  TileRect(slotTop, slotLeft, slotWidth, slotHeight).forEachCell(env, [&](int column, int row) {
    // With top 5 and height 4, y at 7.5 makes rows 5 to 7 solid and row 8 free. A row covered by
    // no more than 0.01 tiles counts as free.
    env->setFlags(column, row, position.y > static_cast<float>(row) + 0.01f ? 1 : 0);
  });
}

void Gate::draw(LevelContext* level) {
  Environment* env = level ? level->getEnvironment() : nullptr;
  if (!image || !env) return;
  // The wobble goes into the drawn place alone, so position and the flags stay steady; it is zero
  // when closed.
  Vector2D at(position.x, position.y + 0.06f * std::sin(7.0f * (slotBottom() - position.y)));
  Vector2D p = env->worldToView(at);
  Vector2D s = env->tilesToPixels(size);
  if (isOutsideView(p, s, anchor)) return;
  float frameHeight = static_cast<float>(image->getFrameHeight());
  // The part of the picture above the slot: 128 pixels for 4 tiles, with the lower edge 1 tile
  // below the top, give 128 * (1 - 1 / 4) = 96 to cut, and the lowest 32 are drawn.
  float hidden = size.y != 0.0f ? frameHeight * (1.0f - (at.y - static_cast<float>(slotTop)) / size.y) : 0.0f;
  if (!(hidden >= 0.0f)) hidden = 0.0f;
  if (hidden > frameHeight) return;
  int cut = truncateToInt(hidden);
  p.y += hidden * env->getZoom().y;
  image->drawRegion(p, s, IntRect(0, cut, image->getFrameWidth(), image->getFrameHeight() - cut), angle,
                    frame, colour);
}

void Gate::saveState(std::ostream& out) {
  EnemyRecord::writeReal(out, position.x);
  EnemyRecord::writeReal(out, position.y);
  writeInt32(out, gateState);
}

void Gate::loadState(std::istream& in) {
  // Read and dropped to move the stream on to y.
  EnemyRecord::readReal(in, 0.0f);  // x
  float y = EnemyRecord::readReal(in, slotBottom());
  readInt32(in, gateState);
  // The gate never moves sideways: the level's x stands. Its height stays
  // inside the slot and its state among the four, whatever the file says.
  position.y = std::max(static_cast<float>(slotTop), std::min(slotBottom(), y));
  // A resting state would skip the flags in the next update, so it goes back to the move that
  // leads to it.
  if (gateState == Closed) gateState = Closing;
  if (gateState == Open) gateState = Opening;
  if (gateState != Opening && gateState != Closing) gateState = Closing;
}
