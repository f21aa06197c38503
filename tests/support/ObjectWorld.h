#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Objects/GameObject.h"
#include "Objects/Others/ParticlesEffect.h"
#include "support/HeroWorld.h"

// A HeroWorld for tests of level objects: tick runs frames of the objects
// alone, as the level would between two frames of the heroes (the heroes
// stay where the test puts them), and keeps what the last frame asked for
// (trigger, message, objects to add) until the next tick, which deletes the
// objects it asked to add.
class ObjectWorld : public HeroWorld {
 public:
  explicit ObjectWorld(const std::vector<std::string>& rows = flatGround(60)) : HeroWorld(rows) {}
  ~ObjectWorld() { clearRequests(); }

  void tick(std::initializer_list<GameObject*> objects, int frames = 1, float dt = DT) {
    for (int i = 0; i < frames; ++i) {
      clearRequests();
      for (GameObject* object : objects) object->update(dt, &level);
    }
  }
  // The particle bursts the last frame asked to add.
  std::vector<ParticlesEffect*> bursts() const {
    std::vector<ParticlesEffect*> found;
    for (GameObject* object : level.getAddRequests()) {
      ParticlesEffect* effect = dynamic_cast<ParticlesEffect*>(object);
      if (effect) found.push_back(effect);
    }
    return found;
  }

 private:
  void clearRequests() {
    for (GameObject* object : level.getAddRequests()) delete object;
    level.resetFrame();
  }
};
