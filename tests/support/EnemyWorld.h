#pragma once

#include <string>
#include <vector>

#include "Core/ObjectRepository.h"
#include "support/HeroWorld.h"

// A HeroWorld with a real object repository, for the enemies. step runs
// frames of 1/60 s as the level does: the heroes, then every active object,
// then the objects the frame asked to add and remove are carried out
// (spawned arrows and bouncing objects join the level and run from the next
// frame on; particle bursts are noted with their place and size, then dropped).
class EnemyWorld : public HeroWorld {
 public:
  // Rows 10 and 11 solid, the rest free.
  static std::vector<std::string> flatGround(int width = 40) { return HeroWorld::flatGround(width); }

  explicit EnemyWorld(const std::vector<std::string>& rows) : HeroWorld(rows) {}
  ~EnemyWorld() override {
    dropRequests();
    delete repository;
  }

  // The fighter under control, standing with its feet on the line y; after
  // one frame it has its sprite (the pixel tests need it).
  FighterPlayer* fighter(float x, float feet) {
    FighterPlayer* hero = HeroWorld::fighter(x, feet);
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

  void step(int frames = 1) override { run(frames, DT); }
  // Frames of another length.
  void run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
      for (Player* hero : players) {
        if (hero->isActive()) hero->update(dt, &level);
      }
      for (int k = 0; k < repository->getCount(); ++k) {
        GameObject* object = repository->getObject(k);
        if (object->isActive()) object->update(dt, &level);
      }
      carryOutRequests();
    }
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

  ObjectRepository* repository = new ObjectRepository();
  // What the last frame asked to add (bursts aside) and to remove.
  std::vector<GameObject*> lastAdded;
  std::vector<Removed> lastRemoved;
  std::vector<Burst> bursts;

 private:
  void carryOutRequests() {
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
  void dropRequests() {
    for (GameObject* object : level.getAddRequests()) delete object;
    level.resetFrame();
  }
};
