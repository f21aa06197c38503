#include "Objects/Players/FighterPlayer.h"

FighterPlayer::FighterPlayer(const Vector2D& startPosition) : Player(startPosition) {}
