/*
 * Opens an area in two steps, marked by unlocked and then tilesSwapped. A touch with the right
 * keys starts the sound and sparkles, and a later update() swaps the tiles when the sound is over.
 * Only after both does a touch set the level's trigger.
 */
#include "Objects/Others/TilesRegionCheck.h"

#include "Audio/Sound.h"
#include "Core/Collisions.h"
#include "Core/LevelContext.h"
#include "Graphics/FrameList.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Objects/Players/Player.h"

TilesRegionCheck::TilesRegionCheck(const Vector2D& centre, const Vector2D& regionSize,
                                   const PropertyMap& objectProperties)
    : properties(objectProperties),
      unlocked(false),
      tilesSwapped(false),
      key(propertyOr(objectProperties, "key", "")),
      openSound(new Sound(propertyOr(objectProperties, "openSound", "audio/treasure"))),
      particleImage(new FrameList(propertyOr(objectProperties, "particleImage", "objects/star_particle.png"),
                                  false)),
      tileRect(TileRect::around(centre, regionSize)) {
  kind = KIND_TILES_REGION_CHECK;
  visible = false;
  position = centre;
  size = regionSize;
}

TilesRegionCheck::~TilesRegionCheck() {
  delete particleImage;
  delete openSound;
}

void TilesRegionCheck::update(float, LevelContext* level) {
  // Stands before the hero test so that the tiles change even if the hero has walked away or is
  // gone.
  if (unlocked && !tilesSwapped && !openSound->isPlaying()) {
    tileRect.copyTiles2(level->getEnvironment());
    tilesSwapped = true;
  }
  Player* hero = level->getActivePlayer();
  if (!hero || !objectOverlapsRect(hero, position, size)) return;
  if (!unlocked) {
    if (!level->hasKeys(key)) return;
    unlocked = true;
    openSound->play(false);
    tileRect.forEachCell(level->getEnvironment(), [&](int column, int row) {
      dropBurst(level, Vector2D(static_cast<float>(column), static_cast<float>(row)), 6, particleImage);
    });
  }
  // The level gets the address of this object's own copy of the properties, not a new one.
  if (tilesSwapped) level->setTrigger(&properties);
}

void TilesRegionCheck::saveState(std::ostream& out) { EnemyRecord::writeFlag(out, unlocked); }

// Only unlocked is saved. Clearing tilesSwapped makes the next update() copy the tiles again, as
// no sound is playing then to hold it back.
void TilesRegionCheck::loadState(std::istream& in) {
  unlocked = EnemyRecord::readFlag(in);
  tilesSwapped = false;
}
