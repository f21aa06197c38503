/*
 * Supplies a default kind, which subclass constructors then overwrite, and an empty update.
 */
#include "Objects/Enemy.h"

#include "Objects/ObjectKind.h"

Enemy::Enemy() { kind = KIND_ENEMY; }

Enemy::~Enemy() {}

void Enemy::update(float, LevelContext*) {}
