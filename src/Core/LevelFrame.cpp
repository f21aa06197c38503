// One frame of the level: the camera effects (guided tour, hero switch,
// teleport), the heroes with the guided walk, the objects near the camera,
// the draw order of the heroes, the level events, the skyline and the HUD,
// then the in-game menu and the level shop. And the drawing of the level.
#include <algorithm>
#include <cmath>

#include "Audio/Sound.h"
#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Core/LevelManager.h"
#include "Core/Map.h"
#include "Core/ObjectRepository.h"
#include "GUI/Hud.h"
#include "Graphics/Color.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Misc/Assert.h"
#include "Misc/Utilities.h"
#include "Objects/ObjectKind.h"
#include "Objects/Players/Player.h"
#include "Shell/Game.h"
#include "Shell/InputDispatcher.h"

namespace {

int parity = 0;

const float PI_F = 3.14159265358979f;

// The flags cell under the probe point of a hero: half its height above its position.
int guideFlag(Environment* env, const Player* hero) {
  Vector2D probe = hero->getPosition() - Vector2D(0.0f, hero->getSize().y / 2.0f);
  return env->getFlags(truncateToInt(probe.x), truncateToInt(probe.y));
}

bool isGuide(int flag) {
  return flag == FLAG_GUIDE_RIGHT || flag == FLAG_GUIDE_LEFT || flag == FLAG_GUIDE_UP ||
         flag == FLAG_GUIDE_DOWN;
}

}  // namespace

int LevelManager::frameParity() { return parity; }

void LevelManager::resetFrameParity() { parity = 0; }

float LevelManager::tourMoveDuration(const Vector2D& from, const Vector2D& to) {
  double dx = std::abs(static_cast<double>(truncateToInt(from.x)) - truncateToInt(to.x));
  double dy = std::abs(static_cast<double>(truncateToInt(from.y)) - truncateToInt(to.y));
  double seconds = std::round(std::sqrt(dx * dx + dy * dy) / 50.0 + 0.5);
  return static_cast<float>(std::min(4.0, seconds));
}

float LevelManager::tourEase(float t, float b, float c, float d) {
  float cosine = static_cast<float>(std::cos(static_cast<double>(t) * 3.1415 / static_cast<double>(d)));
  return b - c / 2.0f * (cosine - 1.0f);
}

void LevelManager::settle(float dt) {
  settling = true;
  update(dt);
  settling = false;
}

void LevelManager::update(float dt) {
  QUARVL_ASSERT(this->environment != NULL);
  context->resetFrame();
  context->addTime(dt);
  updateTourCamera();
  updateTourMove(dt);
  updatePlayerSwitch(dt);
  updateCamera(dt);
  updatePlayers(dt);
  parity ^= 1;
  updateObjects(dt);
  keepControlledHeroOnTop();
  playEnded = false;
  processLevelEvents();
  updateSkyline();
  updateHud();
  if (playEnded || settling) return;

  InputDispatcher* input = InputDispatcher::instance();
  if (input->isReleased(BUTTON_PAUSE)) menuRequested = true;
  if (input->isReleased(BUTTON_RIGHT_SHOULDER) && Game::instance()->shopsEnabled) {
    Game::instance()->showLevelShop();
  }
  if (menuRequested) {
    menuRequested = false;
    Game::instance()->showInGameMenu();
  }
}

void LevelManager::updateTourCamera() {
  if (tourIndex < 0 || tourSegmentTimer >= 0.0f) return;
  int n = static_cast<int>(tourStops.size());
  Player* hero = controlledHero();
  if (n == 0) {
    // A tour without stops has nothing to show.
    tourIndex = -1;
    if (hero) hero->setActive(true);
    return;
  }
  if (tourIndex > n) {
    tourIndex = -1;
    if (hero) hero->setActive(true);
    return;
  }
  if (tourIndex == 0) {
    // The tour starts from the hero under control; during a hero switch it waits.
    if (!hero) return;
    tourFrom = hero->getPosition();
    tourTo = tourStops[0]->position;
    tourSegmentDuration = tourMoveDuration(tourFrom, tourTo);
    hero->setActive(false);
    tourIndex = 1;
  } else if (tourIndex == n) {
    if (!hero) return;
    tourFrom = tourStops[static_cast<size_t>(n - 1)]->position;
    tourTo = hero->getPosition();
    tourSegmentDuration = tourMoveDuration(tourFrom, tourTo);
    tourIndex = n + 1;
  } else {
    tourFrom = tourStops[static_cast<size_t>(tourIndex - 1)]->position;
    tourTo = tourStops[static_cast<size_t>(tourIndex)]->position;
    tourSegmentDuration = tourStops[static_cast<size_t>(tourIndex - 1)]->time;
    tourIndex = tourIndex + 1;
  }
  tourSegmentTimer = 0.0f;
}

void LevelManager::updateTourMove(float dt) {
  if (tourSegmentTimer >= 0.0f) {
    float t = tourSegmentTimer;
    float d = tourSegmentDuration;
    if (t >= d) {
      tourSegmentTimer = -1.0f;
    } else {
      environment->setPosition(Vector2D(tourEase(t, tourFrom.x, tourTo.x - tourFrom.x, d),
                                        tourEase(t, tourFrom.y, tourTo.y - tourFrom.y, d)));
      tourSegmentTimer += dt;
    }
  }
  if (tourSegmentTimer < 0.0f) environment->setZoom(Vector2D(1.0f, 1.0f));
}

void LevelManager::updatePlayerSwitch(float dt) {
  int n = static_cast<int>(players.size());
  if (switchTimer == -1.0f) {
    // A switch starts from a hero under control standing on plain ground,
    // while no other camera effect runs; holding Y starts the next one.
    Player* hero = controlledHero();
    if (n == 0 || autoWalkIndex != -1 || teleportTimer != -1.0f || tourIndex != -1) return;
    if (!InputDispatcher::instance()->isDown(BUTTON_Y) || !hero) return;
    if (!hero->isOnGround() || hero->getSlideDirection() != 0) return;
    switchSound->play();
    for (int i = 0; i < n; ++i) {
      if (players[static_cast<size_t>(i)] != hero) continue;
      hero->setSwitchedOut(true);
      switchFrom = i;
      switchTo = (i + 1) % n;
      break;
    }
    switchTimer = 0.0f;
  }
  if (switchTimer < switchDuration) {
    float u = switchTimer / switchDuration;
    brightness = 1.0f + std::sin(-PI_F * u);
    float e = u < 0.5f ? u * 0.5f : 1.0f - 0.5f * (1.0f - u);
    float w = 0.5f - 0.5f * std::cos(PI_F * e);
    Vector2D from = players[static_cast<size_t>(switchFrom)]->getPosition();
    Vector2D to = players[static_cast<size_t>(switchTo)]->getPosition();
    environment->setPosition(from * (1.0f - w) + to * w);
    switchTimer += dt;
  } else {
    switchTimer = -1.0f;
    brightness = 1.0f;
    players[static_cast<size_t>(switchTo)]->setSwitchedOut(false);
  }
}

void LevelManager::updateCamera(float dt) {
  if (teleportTimer < 0.0f) {
    environment->setZoom(Vector2D(1.0f, 1.0f));
    return;
  }
  float t = teleportTimer;
  Player* hero = controlledHero();
  if (t < teleportDuration) {
    brightness = 1.0f + std::sin(-PI_F * t / teleportDuration);
    float zoom = 3.0f - 2.0f * brightness;
    environment->setZoom(Vector2D(zoom, zoom));
    float half = teleportDuration / 2.0f;
    if (t < half && t + dt >= half && hero) {
      hero->setPosition(teleportTarget);
      environment->setPosition(hero->getPosition());
    }
    teleportTimer += dt;
    return;
  }
  teleportTimer = -1.0f;
  brightness = 1.0f;
  if (hero) hero->setActive(true);
  if (!exitMessage.empty()) {
    environment->setZoom(Vector2D(1.0f, 1.0f));
    if (hud) hud->showTextTip(exitMessage, environment->tilesToPixels(teleportTarget), 2.0f, false);
  }
}

void LevelManager::updatePlayers(float dt) {
  int n = static_cast<int>(players.size());
  for (int i = 0; i < n; ++i) {
    Player* hero = players[static_cast<size_t>(i)];
    if (!hero->isActive()) continue;
    if (i == autoWalkIndex) {
      Vector2D step;
      switch (guideFlag(environment, hero)) {
        case FLAG_GUIDE_RIGHT: step = Vector2D(0.65f, 0.0f); break;
        case FLAG_GUIDE_LEFT: step = Vector2D(-0.65f, 0.0f); break;
        case FLAG_GUIDE_UP: step = Vector2D(0.0f, -0.65f); break;
        case FLAG_GUIDE_DOWN: step = Vector2D(0.0f, 0.65f); break;
        default:
          step = Vector2D(0.0f, 0.65f);
          hero->setVisible(true);
          autoWalkIndex = -1;
          break;
      }
      hero->setPosition(hero->getPosition() + step);
    } else {
      hero->update(dt, context);
    }
    bool walkStarted = false;
    if (autoWalkIndex == -1 && isGuide(guideFlag(environment, hero))) {
      hero->setVisible(false);
      hero->setVelocity(Vector2D(0.0f, 0.0f));
      hero->stopImpulse();
      autoWalkIndex = i;
      walkStarted = true;
    }
    if (!hero->isSwitchedOut() && hero->energy >= 1) environment->setPosition(hero->getPosition());
    // The other heroes wait for the next frame.
    if (walkStarted) break;
  }
}

void LevelManager::updateObjects(float dt) {
  for (int i = 0; i < repository->getCount(); ++i) {
    GameObject* object = repository->getObject(i);
    if (object->isKind(KIND_HERO) || !object->isActive()) continue;
    if (object->isNear() || kindAlwaysUpdated(object->getKind())) object->update(dt, context);
    if (i % 2 == parity) object->updateNearFlag(environment);
  }
}

void LevelManager::keepControlledHeroOnTop() {
  if (players.size() < 2) return;
  // The heroes' places in the repository as they are now, lowest first.
  std::vector<int> slots;
  for (Player* hero : players) {
    int index = repositoryIndexOf(hero);
    if (index >= 0) slots.push_back(index);
  }
  if (slots.size() < 2) return;
  std::sort(slots.begin(), slots.end());
  int last = slots.back();
  for (size_t k = 0; k + 1 < slots.size(); ++k) {
    Player* hero = static_cast<Player*>(repository->getObject(slots[k]));
    if (!hero->isSwitchedOut()) repository->switchObjects(slots[k], last);
  }
}

void LevelManager::updateSkyline() {
  if (!skyline) return;
  Vector2D mainMin = environment->getMinBounds();
  Vector2D mainMax = environment->getMaxBounds();
  Vector2D skyMin = skyline->getMinBounds();
  Vector2D skyMax = skyline->getMaxBounds();
  Vector2D view = environment->getViewOrigin();
  // Axis by axis: a level exactly as wide (or as high) as the screen has no
  // range on that axis, and only that axis of the skyline stays put.
  Vector2D travelled = (view - mainMin) * (skyMax - skyMin);
  Vector2D range = mainMax - mainMin;
  Vector2D at = skyMin;
  if (range.x != 0.0f) at.x += travelled.x / range.x;
  if (range.y != 0.0f) at.y += travelled.y / range.y;
  skyline->setPosition(at);
}

void LevelManager::updateHud() {
  if (!hud) return;
  // The point drawn at the centre of the view: where the camera follows the
  // hero past the map's bounds (at its ends, or a map lower than the view)
  // the view stops, and a speech bubble must stay over its speaker.
  hud->cameraOffset = environment->tilesToPixels(environment->getViewOrigin());
  hud->energy = context->getEnergy();
  hud->energyLimit = context->getEnergyLimit();
  hud->lives = context->getLives();
  hud->score = context->getScore();
  hud->updateCollected(context->getKeyRegistry().getEntries());
  hud->levelTime = truncateToInt(context->getTime());
}

void LevelManager::draw() {
  QUARVL_ASSERT(this->environment != NULL);
  int grey = truncateToInt(brightness * 255.0f);
  grey = std::max(0, std::min(255, grey));
  multiplyGlobalTint(makeColor(grey, grey, grey, 255));

  TextureManager* batch = TextureManager::instance();
  if (skyline) {
    batch->begin(false);
    skyline->draw();
    batch->end();
  }
  batch->begin(true);
  int count = repository->getCount();
  int layer = environment->getLayerIndex();
  for (int i = 0; i < count; ++i) {
    if (i == layer) environment->draw();
    GameObject* object = repository->getObject(i);
    if ((object->isNear() || kindAlwaysDrawn(object->getKind())) && object->isVisible()) {
      object->draw(context);
    }
  }
  if (layer >= count) environment->draw();
  batch->end();
}
