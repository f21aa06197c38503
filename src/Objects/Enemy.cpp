#include "Objects/Enemy.h"

Enemy::Enemy() { kind = 7; }

Enemy::~Enemy() {}

void Enemy::update(float, LevelContext*) {}
