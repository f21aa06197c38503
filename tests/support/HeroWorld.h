#pragma once

#include <string>
#include <vector>

#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Objects/Others/ParticlesEffect.h"
#include "Objects/Players/FighterPlayer.h"
#include "Objects/Players/MagicianPlayer.h"
#include "Shell/InputDispatcher.h"
#include "support/DemoContent.h"
#include "support/FlagMap.h"
#include "support/GameArea.h"
#include "support/RecordingListener.h"

// A small level for the heroes: the flags drawn as text (see flagMap), tiles
// of 32 pixels, a level context with its hero list, the demo content for the
// heroes' pictures and sounds, and the buttons of the input dispatcher. step
// runs frames of 1/60 s as the level does: every active hero in list order,
// then the objects the frame asked to add are counted and deleted.
class HeroWorld {
 public:
  static constexpr float DT = 1.0f / 60.0f;

  // Open ground: rows 10 and 11 solid, the rest free.
  static std::vector<std::string> flatGround(int width = 60) {
    std::vector<std::string> rows(12, std::string(static_cast<size_t>(width), '.'));
    rows[10] = std::string(static_cast<size_t>(width), '#');
    rows[11] = rows[10];
    return rows;
  }

  explicit HeroWorld(const std::vector<std::string>& rows) : area(960, 640) {
    resetInputDispatcher();
    env = new Environment(flagMap(rows), 32, 32);
    level.setEnvironment(env);
    level.setPlayers(&players);
  }
  virtual ~HeroWorld() {
    dropRequests();
    for (Player* hero : players) delete hero;
    delete env;
    resetInputDispatcher();
  }

  // A hero standing with its feet on the line y (the top of a row).
  FighterPlayer* fighter(float x, float feet, bool controlled = true) {
    return add(new FighterPlayer(Vector2D(x, feet - 1.5f)), controlled);
  }
  MagicianPlayer* magician(float x, float feet, bool controlled = true) {
    return add(new MagicianPlayer(Vector2D(x, feet - 1.5f)), controlled);
  }
  template <class Hero>
  Hero* add(Hero* hero, bool controlled) {
    hero->setSwitchedOut(!controlled);
    players.push_back(hero);
    return hero;
  }

  void press(int button) { InputDispatcher::instance()->setButton(button, true); }
  void release(int button) { InputDispatcher::instance()->setButton(button, false); }

  virtual void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      for (Player* hero : players) {
        if (hero->isActive()) hero->update(DT, &level);
      }
      dropRequests();
    }
  }
  // Frames until the condition holds (at most limit); the count run.
  template <class Condition>
  int stepUntil(Condition condition, int limit = 600) {
    int n = 0;
    while (n < limit && !condition()) {
      step();
      ++n;
    }
    return n;
  }

  // Bursts added since the last call, by their number of particles: 1 for a
  // hit (preset 7), 8 for dust (preset 9).
  int takeBursts(int particles) {
    int n = 0;
    for (size_t i = 0; i < burstSizes.size(); ++i) n += burstSizes[i] == particles;
    burstSizes.clear();
    return n;
  }

  DemoContent content;
  GameArea area;
  Environment* env;
  LevelContext level;
  std::vector<Player*> players;
  std::vector<int> burstSizes;

 private:
  void dropRequests() {
    for (GameObject* object : level.getAddRequests()) {
      ParticlesEffect* effect = dynamic_cast<ParticlesEffect*>(object);
      if (effect) burstSizes.push_back(static_cast<int>(effect->getParticles().size()));
      delete object;
    }
    level.resetFrame();
  }
};
