// The end of every level frame: what the objects and heroes asked for during
// the frame becomes real here (game over, objects joining and leaving, the
// HUD's bubbles, tips and messages, the trigger region the hero stands in,
// the tour stops), and the end of a completed level.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "Audio/Sound.h"
#include "Core/Environment.h"
#include "Core/GameManager.h"
#include "Core/LevelContext.h"
#include "Core/LevelManager.h"
#include "Core/ObjectRepository.h"
#include "GUI/Hud.h"
#include "Misc/Utilities.h"
#include "Objects/Players/Player.h"
#include "Shell/Game.h"
#include "Shell/InputDispatcher.h"

Vector2D LevelManager::parseDestination(const std::string& text) {
  float numbers[2] = {0.0f, 0.0f};
  int found = 0;
  size_t start = 0;
  while (found < 2 && start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    if (comma > start) {
      std::string piece = text.substr(start, comma - start);
      // Plain decimal numbers only: a piece that starts with anything else reads as 0.
      size_t first = piece.find_first_not_of(" \t");
      double value = 0.0;
      if (first != std::string::npos &&
          (std::isdigit(static_cast<unsigned char>(piece[first])) || piece[first] == '-' ||
           piece[first] == '+' || piece[first] == '.')) {
        value = std::strtod(piece.c_str(), nullptr);
      }
      if (!std::isfinite(value)) value = 0.0;
      numbers[found++] = static_cast<float>(truncateToInt(static_cast<float>(value)));
    }
    start = comma + 1;
  }
  return Vector2D(numbers[0], numbers[1]);
}

void LevelManager::processLevelEvents() {
  Game* game = Game::instance();
  GameManager* progress = game->gameManager;

  // A game over found while settling waits for the first real frame, when the
  // level's screen is on the stack and the game-over popup can lie over it.
  if (context->getLives() < 1 && !settling) {
    storeProgress(false);
    if (progress) progress->setLives(3);
    context->setLives(3);
    game->saveGameState(false);
    game->showGameOver();
    playEnded = true;
    // Nothing else of this frame happens; what was handed over for it goes.
    for (GameObject* spawned : context->getAddRequests()) delete spawned;
    for (TourStep* stop : context->getTourStops()) delete stop;
    context->resetFrame();
    return;
  }

  // Objects joining and leaving. The tile layer keeps its place between the
  // same two objects when objects below it leave.
  std::vector<GameObject*> leaving = context->getRemoveRequests();
  for (GameObject* object : context->getAddRequests()) repository->addObject(object);
  int layer = environment->getLayerIndex();
  std::vector<GameObject*> counted;
  for (GameObject* object : leaving) {
    repository->removeObject(object);
    if (std::find(counted.begin(), counted.end(), object) != counted.end()) continue;
    counted.push_back(object);
    int index = repositoryIndexOf(object);
    if (index >= 0 && index < environment->getLayerIndex()) --layer;
  }
  repository->commit();
  environment->setLayerIndex(layer);

  if (hud && environment->getZoom() == Vector2D(1.0f, 1.0f)) {
    Vector2D at = environment->tilesToPixels(context->getSpeechPosition());
    if (!context->getSpeechText().empty()) {
      hud->showTextTip(context->getSpeechText(), at, context->getSpeechDuration(),
                       context->isSpeechInScreenSpace());
    }
    if (context->getSpeechObject()) {
      hud->showImageTip(context->getSpeechObject(), at, context->getSpeechDuration(),
                        context->isSpeechInScreenSpace());
    }
    if (!context->getTipName().empty()) hud->showHudTip(context->getTipName(), context->getTipDuration());
  }
  if (hud && !context->getMessageText().empty()) {
    hud->showPanelMessage(context->getMessageText(), context->getMessageDuration());
  }

  if (!settling) processTrigger();
  takeTourStops();
}

void LevelManager::startTeleport(const std::string& destination) {
  teleportTarget = parseDestination(destination);
  teleportTimer = 0.0f;
  Player* hero = controlledHero();
  if (hero) hero->setActive(false);
  treasureSound->play();
}

void LevelManager::processTrigger() {
  PropertyMap* trigger = context->getTrigger();
  Player* hero = controlledHero();
  if (!trigger || trigger->empty() || !hero || !hero->isOnGround()) return;
  Game* game = Game::instance();
  bool action = InputDispatcher::instance()->isPressed(BUTTON_X);
  std::string name = propertyOr(*trigger, "name", "");
  std::string destination = propertyOr(*trigger, "destination", "");

  if (name == "levelComplete") {
    if (action) completeLevel();
  } else if (name == "teleport") {
    if (teleportTimer < 0.0f && action) startTeleport(destination);
    exitMessage.clear();
  } else if (name == "checkPoint") {
    hero->setCheckPoint(parseDestination(destination));
  } else if (name == "savePoint") {
    if (teleportTimer < 0.0f && action) {
      // Saved first, so the saved level has the hero at the save point.
      game->saveGameState(false);
      startTeleport(destination);
      exitMessage = propertyOr(*trigger, "exitMessage", "");
    }
  } else if (name == "guidedTour") {
    GameManager* progress = game->gameManager;
    if (tourIndex < 0 && action && progress) {
      if (progress->getTours() >= 1) {
        tourIndex = 0;
        game->saveGameState(true);
      } else {
        progress->addTours(1);
      }
    }
  } else if (name == "shop") {
    if (game->shopsEnabled && action) game->showLevelShop();
  }
}

void LevelManager::takeTourStops() {
  std::list<TourStep*> registered = context->getTourStops();
  if (registered.empty()) return;
  std::vector<TourStep*> stops(registered.begin(), registered.end());
  std::stable_sort(stops.begin(), stops.end(),
                   [](const TourStep* a, const TourStep* b) { return a->sequence < b->sequence; });
  for (TourStep* old : tourStops) {
    if (std::find(stops.begin(), stops.end(), old) == stops.end()) delete old;
  }
  tourStops = stops;
  size_t n = tourStops.size();
  for (size_t k = 0; k < n; ++k) {
    tourStops[k]->time = tourMoveDuration(tourStops[k]->position, tourStops[(k + 1) % n]->position);
  }
}

void LevelManager::completeLevel() {
  // The level's own score, time and lives, before the score moves into the game's.
  LevelStats stats = getStats();
  playEnded = true;
  storeProgress(true);
  Game* game = Game::instance();
  GameManager* progress = game->gameManager;
  if (progress) progress->levelCompleted(stats);
  if (progress && progress->isFinalLevel()) {
    game->showEnding();
  } else {
    game->showLevelComplete(stats.score, truncateToInt(stats.time));
  }
}
