#pragma once

#include "Objects/GameObject.h"

// The base of every hostile object and of the smashable object: kind 7 and
// an update that does nothing. Each subclass sets its own kind afterwards.
class Enemy : public GameObject {
 public:
  Enemy();
  ~Enemy() override;
  void update(float dt, LevelContext* level) override;
};
