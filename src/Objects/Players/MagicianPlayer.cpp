#include "Objects/Players/MagicianPlayer.h"

MagicianPlayer::MagicianPlayer(const Vector2D& startPosition) : Player(startPosition) {}
