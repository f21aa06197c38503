/*
 * Sets up a level, tears it down, and carries progress between the running level and the
 * GameManager that outlives it. loadLevel builds the context and repository, lets the parser fill
 * the environment, objects and properties, then copies energy, lives and limits in from the
 * GameManager. storeProgress takes the same values back, and unloadLevel frees what loading made.
 * The per-frame code works on these shared pointers and on players, so it needs a loaded level. A
 * second loadLevel needs an unloadLevel first, because loading overwrites the pointers and appends
 * to players.
 */
#include "Core/LevelManager.h"

#include "Audio/Sound.h"
#include "Audio/VTSoundEngine.h"
#include "Core/Environment.h"
#include "Core/GameManager.h"
#include "Core/LevelContext.h"
#include "Core/ObjectRepository.h"
#include "GUI/Hud.h"
#include "Graphics/Tileset.h"
#include "Misc/Assert.h"
#include "Misc/ContentWhere.h"
#include "Misc/Log.h"
#include "Misc/TmxParser.h"
#include "Objects/ObjectKind.h"
#include "Objects/Others/SoundSource.h"
#include "Objects/Players/Player.h"
#include "Shell/Game.h"
#include "Shell/GamePad.h"
#include "Shell/InputDispatcher.h"
#include "Shell/ScreenManager.h"

// Nothing is loaded yet; the pointers stay null until loadLevel. In the timers and indices -1
// means idle, and updatePlayerSwitch compares with exactly -1, so no other negative value may
// stand for idle.
LevelManager::LevelManager(const std::string& levelFile)
    : switchDuration(0.7f),
      teleportDuration(1.5f),
      levelFile(levelFile),
      environment(nullptr),
      skyline(nullptr),
      repository(nullptr),
      context(nullptr),
      menuRequested(false),
      switchFrom(0),
      switchTo(0),
      switchTimer(-1.0f),
      brightness(1.0f),
      teleportTimer(-1.0f),
      autoWalkIndex(-1),
      hud(nullptr),
      switchSound(nullptr),
      treasureSound(nullptr),
      tourIndex(-1),
      tourSegmentTimer(-1.0f),
      tourSegmentDuration(0.0f),
      playEnded(false),
      settling(false) {
  InputDispatcher::instance()->pushListener(this);
}

LevelManager::~LevelManager() {
  InputDispatcher::instance()->removeListener(this);
  unloadLevel();
}

void LevelManager::touchUpdate(const TouchList& touches) { GamePad::instance()->touchUpdate(touches); }

void LevelManager::loadLevel() {
  Log::game("Loading level data");
  Game* game = Game::instance();
  GameManager* progress = game->gameManager;

  // The heroes read these two from the running level while they are built.
  context = new LevelContext();
  if (progress) {
    context->setEnergyLimit(progress->energyLimit);
    context->setPeakJumpAcceleration(progress->magicianPeakJumpAcceleration);
  }
  repository = new ObjectRepository();
  PropertyMap properties;

  TmxParser parser(game->contentScale, game->screenScale);
  // The parser's reason is logged before the assertion, so it is on record if the assertion stops
  // the program.
  bool levelLoaded = parser.loadLevel(levelFile, repository, environment, properties);
  if (!levelLoaded) Log::game("Level %s cannot be played: %s", levelFile.c_str(), parser.getError().c_str());
  QUARVL_ASSERT(levelLoaded);

  if (progress) {
    // The key is the levelFile string, the same one storeProgress files the ids under. A lookup
    // with find leaves no empty entry behind for a level not played before.
    auto collected = progress->collectedItems.find(levelFile);
    if (collected != progress->collectedItems.end()) repository->applyCollectedItems(collected->second);
  }

  // players takes the heroes in repository order, and that is the order hero switching follows:
  // with three heroes, index 2 hands over to (2 + 1) % 3 = 0. A wrong number of controllable
  // heroes is only logged, and loading goes on.
  int controllable = 0;
  for (int i = 0; i < repository->getCount(); ++i) {
    GameObject* object = repository->getObject(i);
    if (!object->isKind(KIND_HERO)) continue;
    Player* hero = static_cast<Player*>(object);
    if (progress && hero->isFighter()) hero->energy = progress->fighterEnergy;
    if (progress && hero->isMagician()) hero->energy = progress->magicianEnergy;
    if (!hero->isSwitchedOut()) ++controllable;
    players.push_back(hero);
  }
  if (!players.empty() && controllable != 1) {
    Log::game("Level %s has %d heroes under control at the start; it should have one",
              levelFile.c_str(), controllable);
  }

  auto sky = properties.find("skyline");
  if (sky != properties.end()) loadSkyline(sky->second);

  // The HUD must be attached before loading: properties is local, so these two values are gone
  // once loadLevel returns.
  if (hud) {
    auto palms = properties.find("palms");
    if (palms != properties.end()) hud->setPalms(palms->second);
    auto keys = properties.find("keys");
    if (keys != properties.end()) hud->setKeys(keys->second);
  }

  context->setEnvironment(environment);
  context->setPlayers(&players);
  if (progress) context->setLives(progress->getLives());

  switchSound = new Sound("audio/playerSwitch");
  treasureSound = new Sound("audio/treasure");

  auto music = properties.find("music");
  if (music != properties.end()) {
    musicName = music->second;
    VTSoundEngine::instance()->playMusic(musicName, true, false);
  }
}

// Gives the one factor that makes the skyline cover the screen on both axes, never below 1. A 400
// by 200 skyline on an 800 by 480 screen gets 2 from the width, then 2.4 from the height, and the
// larger wins. The negated tests also catch NaN, so a size that is zero, negative or NaN gives 1.
float LevelManager::skylineZoom(float width, float height, float screenWidth, float screenHeight) {
  float zoom = 1.0f;
  if (!(width > 0.0f) || !(height > 0.0f)) return zoom;
  if (width < screenWidth) zoom = screenWidth / width;
  if (height < screenHeight && screenHeight / height > zoom) zoom = screenHeight / height;
  return zoom;
}

void LevelManager::loadSkyline(const std::string& name) {
  Game* game = Game::instance();
  TmxParser parser(game->contentScale, game->screenScale);
  ContentWhere where(levelFile + ", property \"skyline\"");
  bool skylineLoaded = parser.loadEnvironment(name, skyline);
  if (!skylineLoaded) {
    Log::game("Skyline %s cannot be shown: %s%s", name.c_str(), parser.getError().c_str(),
              ContentWhere::suffix().c_str());
  }
  QUARVL_ASSERT(skylineLoaded);
  if (skyline->getTileset()) skyline->getTileset()->setTexParameters(false, false);
  Vector2D size = skyline->tilesToPixels(Vector2D(static_cast<float>(skyline->getMapWidth()),
                                                  static_cast<float>(skyline->getMapHeight())));
  const IntRect& screen = ScreenManager::instance()->rectangle;
  float zoom = skylineZoom(size.x, size.y, static_cast<float>(screen.width),
                           static_cast<float>(screen.height));
  skyline->setZoom(Vector2D(zoom, zoom));
}

void LevelManager::unloadLevel() {
  // Makes a repeated call harmless, such as the destructor's after an explicit unload.
  if (!environment && !repository && !context && !switchSound) return;
  Log::game("Cleaning up level data");
  delete environment;
  environment = nullptr;
  delete skyline;
  skyline = nullptr;
  delete repository;
  repository = nullptr;
  delete context;
  context = nullptr;
  // These pointers came from the repository deleted above, so they must not outlive it.
  players.clear();
  autoWalkIndex = -1;
  delete switchSound;
  switchSound = nullptr;
  delete treasureSound;
  treasureSound = nullptr;
  deleteTourStops();
  tourIndex = -1;
}

// The manager owns the stops that takeTourStops handed it. Clearing the list keeps a later call
// from deleting them twice.
void LevelManager::deleteTourStops() {
  for (TourStep* stop : tourStops) delete stop;
  tourStops.clear();
}

void LevelManager::stopSoundSources() {
  // While another screen covers the level; the next update of each source
  // starts its loop again when it is loud enough.
  if (!repository) return;
  for (int i = 0; i < repository->getCount(); ++i) {
    GameObject* object = repository->getObject(i);
    if (object->isKind(KIND_SOUND_SOURCE)) static_cast<SoundSource*>(object)->stopLoopedSound();
  }
}

int LevelManager::getScore() const { return context ? context->getScore() : 0; }

int LevelManager::getLives() const { return context ? context->getLives() : 0; }

float LevelManager::getTime() const { return context ? context->getTime() : 0.0f; }

// Must be taken before storeProgress, which sets the level's score to 0; completeLevel keeps to
// that order.
LevelStats LevelManager::getStats() const {
  LevelStats stats;
  stats.time = getTime();
  stats.lives = getLives();
  stats.score = getScore();
  return stats;
}

void LevelManager::storeProgress(bool completed) {
  GameManager* progress = Game::instance()->gameManager;
  if (!progress || !context) return;
  // The score is moved, not copied: after 300 points are stored, a later call with 50 new ones
  // adds just 50.
  progress->addScore(context->getScore());
  context->setScore(0);
  // Lives go back only on completion; at game over processLevelEvents sets them to 3 itself.
  if (completed) progress->setLives(context->getLives());
  progress->energyLimit = context->getEnergyLimit();
  progress->magicianPeakJumpAcceleration = context->getPeakJumpAcceleration();
  // Creates the entry on first use; ids stored earlier stay, and the set drops duplicates.
  std::set<int32_t>& stored = progress->collectedItems[levelFile];
  stored.insert(context->getCollectedIds().begin(), context->getCollectedIds().end());
  // With several heroes of one type, the last in players decides the stored energy.
  for (Player* hero : players) {
    if (hero->isFighter()) progress->fighterEnergy = hero->energy;
    if (hero->isMagician()) progress->magicianEnergy = hero->energy;
  }
}

// Requests a tour by setting the index to 0; updateTourCamera then starts it from the controlled
// hero. A tour already running is left alone.
void LevelManager::resetTourTimer() {
  if (tourIndex < 0) tourIndex = 0;
}

// Callers must test for null.
Player* LevelManager::controlledHero() const { return context ? context->getActivePlayer() : nullptr; }

// Finds the object by address. The index is also its place in the draw order, and it goes stale
// once objects are switched or removed.
int LevelManager::repositoryIndexOf(const GameObject* object) const {
  if (!repository) return -1;
  for (int i = 0; i < repository->getCount(); ++i) {
    if (repository->getObject(i) == object) return i;
  }
  return -1;
}
