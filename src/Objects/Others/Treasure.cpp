/*
 * Waits for its keys if it has any, then for the hero's touch, and on that touch reports the find,
 * hides and opens the gallery. foundTimer is the latch: once it leaves NOT_FOUND, update() only
 * animates, so a find is reported once.
 */
#include "Objects/Others/Treasure.h"

#include <istream>
#include <ostream>

#include "Audio/Sound.h"
#include "Core/Animation.h"
#include "Core/LevelContext.h"
#include "Core/LevelManager.h"
#include "Graphics/FrameList.h"
#include "Objects/Enemies/EnemyRecord.h"
#include "Objects/ObjectKind.h"
#include "Objects/ObjectSupport.h"
#include "Screens/TreasuresScreen.h"
#include "Shell/Game.h"

// A treasure without an enabledKey property starts enabled; one that has it, whatever its text,
// starts disabled and depends on waitForKeys().
Treasure::Treasure(const Vector2D& startPosition, const PropertyMap& properties)
    : animation(new Animation()),
      sound(optionalSound(properties, "sound")),
      treasure(propertyOr(properties, "treasure", "")),
      foundTimer(NOT_FOUND),
      enabledKey(propertyOr(properties, "enabledKey", "_")),
      enabled(properties.find("enabledKey") == properties.end()) {
  kind = KIND_TREASURE;
  // The "messageImage" a treasure may name is shown by nothing, so it is
  // not loaded: a misspelt name must not stop the game.
  FrameList* picture = new FrameList(propertyOr(properties, "image", ""), false);
  animation->addSequence(picture, 0, picture->getFrameCount() - 1, 12.0f, true);
  position = startPosition;
  active = true;
  visible = true;
  animation->play(0);
  image = animation->getCurrentImage();
  frame = animation->getCurrentFrame();
}

Treasure::~Treasure() {
  delete animation;
  delete sound;
}

void Treasure::update(float dt, LevelContext* level) {
  if (!waitForKeys(level, enabledKey, enabled, visible)) return;
  animation->update(dt);
  frame = animation->getCurrentFrame();
  fitToImage(level->getEnvironment());
  if (isFound()) return;
  // The gallery opens over the level's screen, so the settling frame that
  // runs before that screen is on the stack finds nothing.
  Game* game = Game::instance();
  // The level manager may be null, in which case the touch is tested straight away. While it
  // settles, the touch is put off and not lost, since foundTimer is unchanged.
  if (game->levelManager && game->levelManager->isSettling()) return;
  if (!touchedByHero(this, level)) return;
  game->notifyAchievementEvent(treasure);
  visible = false;
  // Nothing counts this up; 0 merely differs from NOT_FOUND (-1), which is all isFound() asks.
  foundTimer = 0.0f;
  if (sound) sound->play();
  // The gallery gets the treasure's name to open at its page, and is marked as a popup before it
  // goes on the stack.
  TreasuresScreen* gallery = new TreasuresScreen(Vector2D(0.5f, 0.5f), "ui/treasures.dat", treasure);
  gallery->isPopup = true;
  game->pushScreen(gallery);
}

void Treasure::saveState(std::ostream& out) {
  EnemyRecord::writeFlag(out, active);
  EnemyRecord::writeFlag(out, visible);
  EnemyRecord::writeFlag(out, enabled);
  EnemyRecord::writeReal(out, foundTimer);
  animation->saveState(out);
}

// Reads in the order of saveState(). foundTimer comes back too, so a treasure found before the
// save can't be found again after loading.
void Treasure::loadState(std::istream& in) {
  active = EnemyRecord::readFlag(in);
  visible = EnemyRecord::readFlag(in);
  enabled = EnemyRecord::readFlag(in);
  foundTimer = EnemyRecord::readReal(in, 0.0f);
  animation->loadState(in);
  frame = animation->getCurrentFrame();
}
