#pragma once

#include <string>
#include <vector>

#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Core/Map.h"
#include "Objects/Others/ParticlesEffect.h"
#include "support/DemoContent.h"
#include "support/FlagMap.h"
#include "support/GameArea.h"
#include "support/RecordingListener.h"
#include "Shell/InputDispatcher.h"
#include "support/StandInHero.h"

// A small level for tests of single world objects, on the demo content (so
// a real GL context: suites need "Gl" in their name). The map is drawn as
// flag rows (see flagMap); every main tile is 1, every second-layer tile 2
// and every second-layer flag 0, so a test sees which cells an object
// changed. One stand-in hero under control, tiles of 32 pixels, a 960 x 640
// game area. step runs an object's frames as the level does: the requests
// of the last frame go, then the object's update; the particle bursts it
// asks for are counted.
class StandInWorld {
 public:
  static constexpr float DT = 1.0f / 60.0f;
  static constexpr int TILE = 1;
  static constexpr int TILE2 = 2;

  static std::vector<std::string> openRows(int width = 40, int height = 20) {
    std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
    return rows;
  }

  explicit StandInWorld(const std::vector<std::string>& rows = openRows()) : area(960, 640) {
    resetInputDispatcher();
    Map* map = flagMap(rows);
    int cells = map->getWidth() * map->getHeight();
    int32_t* tiles = new int32_t[static_cast<size_t>(cells)];
    int32_t* tiles2 = new int32_t[static_cast<size_t>(cells)];
    int32_t* flags2 = new int32_t[static_cast<size_t>(cells)];
    for (int i = 0; i < cells; ++i) {
      tiles[i] = TILE;
      tiles2[i] = TILE2;
      flags2[i] = FLAG_FREE;
    }
    map->setTiles(tiles);
    map->setTiles2(tiles2);
    map->setFlags2Array(flags2);
    env = new Environment(map, 32, 32);
    env->setPosition(Vector2D(20, 10));
    level.setEnvironment(env);
    level.setPlayers(&players);
    hero = new StandInHero(Vector2D(5, 5));
    players.push_back(hero);
  }
  ~StandInWorld() {
    dropRequests();
    for (Player* h : players) delete h;
    delete env;
    resetInputDispatcher();
  }

  void step(GameObject* object, int frames = 1, float dt = DT) {
    for (int i = 0; i < frames; ++i) {
      dropRequests();
      object->update(dt, &level);
      bursts += static_cast<int>(frameBursts().size());
    }
  }
  // The particle bursts the last frame asked for.
  std::vector<ParticlesEffect*> frameBursts() const {
    std::vector<ParticlesEffect*> found;
    for (GameObject* object : level.getAddRequests()) {
      ParticlesEffect* effect = dynamic_cast<ParticlesEffect*>(object);
      if (effect) found.push_back(effect);
    }
    return found;
  }
  // Bursts asked for since the last call.
  int takeBursts() {
    int n = bursts;
    bursts = 0;
    return n;
  }

  // Cells as text, row by row: the flags of a rectangle ("1" solid, "0" free).
  std::string flagRow(int row, int firstColumn, int lastColumn) const {
    std::string text;
    for (int c = firstColumn; c <= lastColumn; ++c) text += std::to_string(env->getFlags(c, row));
    return text;
  }
  std::string tileRow(int row, int firstColumn, int lastColumn) const {
    std::string text;
    for (int c = firstColumn; c <= lastColumn; ++c) text += std::to_string(env->getTile(c, row));
    return text;
  }
  void press(int button, bool down) { InputDispatcher::instance()->setButton(button, down); }

  DemoContent content;
  GameArea area;
  Environment* env;
  LevelContext level;
  std::vector<Player*> players;
  StandInHero* hero;

 private:
  void dropRequests() {
    for (GameObject* object : level.getAddRequests()) delete object;
    for (TourStep* stop : level.getTourStops()) delete stop;
    level.resetFrame();
  }
  int bursts = 0;
};
