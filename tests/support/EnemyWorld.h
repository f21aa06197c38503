#pragma once

#include <string>
#include <vector>

#include "Core/Environment.h"
#include "Core/LevelContext.h"
#include "Core/ObjectRepository.h"
#include "Objects/Others/ParticlesEffect.h"
#include "Objects/Players/FighterPlayer.h"
#include "Shell/InputDispatcher.h"
#include "support/DemoContent.h"
#include "support/FlagMap.h"
#include "support/GameArea.h"
#include "support/RecordingListener.h"

// A small level for the enemies: the flags drawn as text (see flagMap),
// tiles of 32 pixels, the demo content for their pictures, a level context
// with its hero list and a real object repository. step runs frames of
// 1/60 s as the level does: the heroes, then every active object, then the
// objects the frame asked to add and remove are carried out (spawned arrows
// and bouncing objects join the level and run from the next frame on;
// particle bursts are counted by their size and dropped).
class EnemyWorld {
 public:
  static constexpr float DT = 1.0f / 60.0f;

  // Rows 10 and 11 solid, the rest free.
  static std::vector<std::string> flatGround(int width = 40) {
    std::vector<std::string> rows(12, std::string(static_cast<size_t>(width), '.'));
    rows[10] = std::string(static_cast<size_t>(width), '#');
    rows[11] = rows[10];
    return rows;
  }

  explicit EnemyWorld(const std::vector<std::string>& rows) : area(960, 640) {
    resetInputDispatcher();
    env = new Environment(flagMap(rows), 32, 32);
    level.setEnvironment(env);
    level.setPlayers(&players);
  }
  ~EnemyWorld() {
    dropRequests();
    delete repository;
    for (Player* hero : players) delete hero;
    delete env;
    resetInputDispatcher();
  }

  // The fighter under control, standing with its feet on the line y; after
  // one frame it has its sprite (the pixel tests need it).
  FighterPlayer* fighter(float x, float feet) {
    FighterPlayer* hero = new FighterPlayer(Vector2D(x, feet - 1.5f));
    hero->setSwitchedOut(false);
    players.push_back(hero);
    hero->update(DT, &level);
    dropRequests();
    return hero;
  }

  // An object of the level from now on.
  template <class Object>
  Object* add(Object* object) {
    repository->addObject(object);
    repository->commit();
    return object;
  }

  void press(int button) { InputDispatcher::instance()->setButton(button, true); }
  void release(int button) { InputDispatcher::instance()->setButton(button, false); }

  void step(int frames = 1, float dt = DT) {
    for (int i = 0; i < frames; ++i) {
      for (Player* hero : players) {
        if (hero->isActive()) hero->update(dt, &level);
      }
      for (int k = 0; k < repository->getCount(); ++k) {
        GameObject* object = repository->getObject(k);
        if (object->isActive()) object->update(dt, &level);
      }
      lastAdded.clear();
      lastRemoved.clear();
      for (GameObject* object : level.getRemoveRequests()) {
        lastRemoved.push_back(Removed{object, object->getPosition()});
      }
      for (GameObject* object : level.getAddRequests()) {
        ParticlesEffect* burst = dynamic_cast<ParticlesEffect*>(object);
        if (burst) {
          bursts.push_back(Burst{burst->getPosition(), static_cast<int>(burst->getParticles().size())});
          delete burst;
        } else {
          lastAdded.push_back(object);
          repository->addObject(object);
        }
      }
      for (const Removed& gone : lastRemoved) repository->removeObject(gone.object);
      repository->commit();
      level.resetFrame();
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

  // The live objects of a kind, in level order.
  std::vector<GameObject*> ofKind(int kind) const {
    std::vector<GameObject*> found;
    for (int k = 0; k < repository->getCount(); ++k) {
      if (repository->getObject(k)->isKind(kind)) found.push_back(repository->getObject(k));
    }
    return found;
  }
  template <class Object>
  Object* first(int kind) const {
    std::vector<GameObject*> found = ofKind(kind);
    return found.empty() ? nullptr : static_cast<Object*>(found.front());
  }

  // An object the frame took out: deleted since, so only its address and
  // its last position are left to compare.
  struct Removed {
    GameObject* object;
    Vector2D position;
  };
  struct Burst {
    Vector2D position;
    int particles;
  };

  DemoContent content;
  GameArea area;
  Environment* env;
  LevelContext level;
  ObjectRepository* repository = new ObjectRepository();
  std::vector<Player*> players;
  // What the last frame asked to add (bursts aside) and to remove.
  std::vector<GameObject*> lastAdded;
  std::vector<Removed> lastRemoved;
  std::vector<Burst> bursts;

 private:
  void dropRequests() {
    for (GameObject* object : level.getAddRequests()) delete object;
    level.resetFrame();
  }
};
