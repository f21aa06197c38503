/*
 * Reports to the level while the active hero overlaps a fixed rectangle. The constructor settles
 * the lock, the marker and the properties to hand over; update animates the marker, then goes from
 * the hero's overlap through the sparkles and the lock to the trigger, and stops early without a
 * hero, an overlap or the needed keys. Overlap tests use regionCentre and regionSize, while
 * position belongs to the marker and may lie elsewhere.
 */
#include "Objects/Others/RegionCheck.h"

#include <cmath>
#include <sstream>

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Misc/NumberText.h"
#include "Misc/Utilities.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Objects/Players/Player.h"
#include "Shell/Game.h"

// The burst timer starts full, so the first sparkle comes in the frame of entry. The tile edges
// come from the truncated corner: centre 10 and size 4 give a first tile of 8 and a width of 4.
RegionCheck::RegionCheck(const Vector2D& centre, const Vector2D& areaSize,
                         const PropertyMap& regionProperties)
    : properties(regionProperties),
      regionCentre(centre),
      regionSize(areaSize),
      unlocked(true),
      key("_"),
      blinkTime(0.0f),
      blinkingSpeed(5.0f),
      openSound(nullptr),
      tileTop(truncateToInt(centre.y - areaSize.y * 0.5f)),
      tileLeft(truncateToInt(centre.x - areaSize.x * 0.5f)),
      tileWidth(truncateToInt(areaSize.x)),
      tileHeight(truncateToInt(areaSize.y)),
      burstTimer(BURST_INTERVAL),
      particleImage(nullptr),
      sparkles(false) {
  kind = KIND_REGION_CHECK;
  active = true;
  visible = false;
  size = areaSize;
  image = optionalImage(properties, "image", false);
  visible = image != nullptr;
  particleImage = optionalImage(properties, "particleImage", false);
  Vector2D imagePos = parseNumberPair(propertyOr(properties, "imagePos", ""), Vector2D(0.0f, 0.0f));
  // An imagePos of 0.5 on x moves the marker by half the width, to the region's edge: centre 10
  // and width 4 give 12.
  position = regionCentre + regionSize * imagePos;
  auto speed = properties.find("blinkingSpeed");
  if (speed != properties.end()) blinkingSpeed = static_cast<float>(readDouble(speed->second));
  auto keys = properties.find("key");
  if (keys != properties.end()) {
    key = keys->second;
    unlocked = false;
  }
  openSound = optionalSound(properties, "openSound");

  std::string name = propertyOr(properties, "name", "");
  if (name == "savePoint" || name == "checkPoint" || name == "guidedTour") {
    std::ostringstream destination;
    destination << static_cast<double>(centre.x) << "," << static_cast<double>(centre.y);
    properties["destination"] = destination.str();
  } else if (name == "shop") {
    if (Game::instance()->shopsEnabled) {
      // This comes after the key was read, so it opens a shop that has a key as well.
      unlocked = true;
    } else {
      // A shop the game does not offer is never run; its marker stays drawn,
      // unblinking, in its first frame and over the region.
      active = false;
    }
  }
  sparkles = name == "guidedTour" || name == "shop";
}

RegionCheck::~RegionCheck() {
  delete image;
  delete particleImage;
  delete openSound;
}

void RegionCheck::draw(LevelContext* level) {
  // A marker of one frame has no open picture: the open region shows none,
  // rather than whatever lies beyond the picture.
  if (image && frame >= image->getFrameCount()) return;
  GameObject::draw(level);
}

void RegionCheck::update(float dt, LevelContext* level) {
  if (image) {
    fitToImage(level->getEnvironment());
    frame = unlocked ? 1 : 0;
    blinkTime += dt;
    // Maps the sine from -1..1 to 0..1 for the alpha byte; at speed 5 a full blink takes about
    // 1.26 seconds.
    double wave = std::sin(static_cast<double>(blinkTime * blinkingSpeed)) * 0.5 + 0.5;
    colour = makeColor(255, 255, 255, truncateToInt(static_cast<float>(wave * 255.0)));
  }
  Player* hero = level->getActivePlayer();
  if (!hero) return;
  if (!objectOverlapsRect(hero, regionCentre, regionSize)) {
    burstTimer = BURST_INTERVAL;
    return;
  }
  // Placed before the lock test, so a locked tour or shop sparkles too.
  if (sparkles) sparkle(dt, level);
  if (!unlocked) {
    if (!level->hasKeys(key)) return;
    unlocked = true;
    if (openSound) openSound->play();
  }
  level->setTrigger(&properties);
}

void RegionCheck::sparkle(float dt, LevelContext* level) {
  if (burstTimer < BURST_INTERVAL) {
    burstTimer += dt;
    return;
  }
  // Over every tile but the top row; without a picture there is nothing to show.
  for (int row = tileTop + 1; particleImage && row <= tileTop + tileHeight - 1; ++row) {
    // A region 4 tiles wide and 3 high whose top row is 5 bursts on rows 6 and 7, 8 times in all.
    for (int column = tileLeft; column <= tileLeft + tileWidth - 1; ++column) {
      dropBurst(level, Vector2D(static_cast<float>(column), static_cast<float>(row)), 12, particleImage);
    }
  }
  burstTimer = 0.0f;
}

void RegionCheck::saveState(std::ostream& out) { EnemyRecord::writeFlag(out, unlocked); }

// The opening sound belongs to the change made in update, so a region loaded as unlocked does not
// play it.
void RegionCheck::loadState(std::istream& in) { unlocked = EnemyRecord::readFlag(in); }
